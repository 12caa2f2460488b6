/*
 * Cuts the square of side twice priorRadius around a centre down by half-planes, one at a time, to
 * the convex region they all allow; a point is kept where the dot product of the half-plane's
 * normal with it is at most the limit.
 */
#include "search_region.hpp"

namespace eyeline {

namespace {

// The part of a convex polygon within a half-plane.
Polygon clip(const Polygon& polygon, const HalfPlane& h) {
    Polygon kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const PlanePoint p = polygon[i];
        const PlanePoint q = polygon[(i + 1) % polygon.size()];
        const double overP = dot(h.normal, p) - h.limit;
        const double overQ = dot(h.normal, q) - h.limit;
        if (overP <= 0.0) {
            kept.push_back(p);
        }
        // Only a strict change of side adds a crossing, so a vertex lying on the line is added
        // once, by the test above.
        if ((overP < 0.0 && overQ > 0.0) || (overP > 0.0 && overQ < 0.0)) {
            // The share of the way from p to q where the overshoot reaches zero: overP 1 and overQ
            // -3 give 0.25.
            const double t = overP / (overP - overQ);
            kept.push_back({p.x + t * (q.x - p.x), p.z + t * (q.z - p.z)});
        }
    }
    return kept;
}

}  // namespace

PlanePoint middleOf(const Box& box) {
    return {box.x0 / 2.0 + box.x1 / 2.0, box.z0 / 2.0 + box.z1 / 2.0};
}

Polygon regionWithin(PlanePoint centre, const std::vector<const HalfPlane*>& bounds) {
    const PlanePoint c = centre;
    const double r = priorRadius;
    Polygon polygon{{c.x - r, c.z - r}, {c.x + r, c.z - r}, {c.x + r, c.z + r}, {c.x - r, c.z + r}};
    for (const HalfPlane* h : bounds) {
        polygon = clip(polygon, *h);
        // Once nothing is left, further clips cannot add anything back.
        if (polygon.empty()) {
            break;
        }
    }
    return polygon;
}

}  // namespace eyeline
