#ifndef EYELINE_SEARCH_REGION_HPP
#define EYELINE_SEARCH_REGION_HPP

// Where the stronghold may be at all, and the convex regions that throws'
// wedges cut from it: the ground the likelihood grid covers. Internal to
// the library: not installed. No input, no output.

#include <vector>

#include "throw_likelihood.hpp"

namespace eyeline {

// The prior: a stronghold lies within this distance of the first throwing
// spot. An eye leads to the nearest stronghold, and that is never more than
// about 3,000 blocks from anywhere a player stands; twice that leaves room
// for a first throw made far out. Without such a bound, a throw that may be
// a slip leaves likelihood along its sight line without end, and the
// likelihood has no finite mass.
inline constexpr double priorRadius = 6000.0;

struct Prior {
    PlanePoint centre;
    bool holds(PlanePoint p) const { return squareFrom(p) <= priorRadius * priorRadius; }

    // Near the edge: farther than 0.9 of the radius from the centre, where
    // weight that runs on has no bound but the prior's.
    bool nearEdge(PlanePoint p) const {
        const double near = 0.9 * priorRadius;
        return squareFrom(p) > near * near;
    }

  private:
    double squareFrom(PlanePoint p) const {
        const double dx = p.x - centre.x;
        const double dz = p.z - centre.z;
        return dx * dx + dz * dz;
    }
};

// The middle of a box.
PlanePoint middleOf(const Box& box);

using Polygon = std::vector<PlanePoint>;

// The part of the square around the prior's disk that every one of
// `bounds` allows: convex, empty when nothing.
Polygon regionWithin(const Prior& prior, const std::vector<const HalfPlane*>& bounds);

// The direction of the polygon's longest diagonal: the region's long axis.
PlanePoint longAxis(const Polygon& polygon);

}  // namespace eyeline

#endif
