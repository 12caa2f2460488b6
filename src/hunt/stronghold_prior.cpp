#include "stronghold_prior.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "chunk_lattice.hpp"
#include "portable_math.hpp"
#include "search_region.hpp"

namespace eyeline {

namespace {

// The rings: how many strongholds each holds, its middle's distance from
// the world's centre and its width, in blocks.
constexpr std::array<int, 8> ringCounts{3, 6, 10, 15, 21, 28, 36, 9};
constexpr int ringTotal = static_cast<int>(ringCounts.size());
constexpr double chunk = chunkSize;
constexpr double firstRing = 32.0 * 4.0 * chunk;
constexpr double ringStep = 32.0 * 6.0 * chunk;
constexpr double ringWidth = 2.5 * 32.0 * chunk;
// Placement moves each stronghold up to about 7 chunks either way: the
// rings' edges soften over that.
constexpr double softEdge = 7.0 * chunk;

double middleOf(int ring) { return firstRing + ringStep * ring; }
int countOf(int ring) { return ringCounts[static_cast<std::size_t>(ring)]; }

// A ring's density at distance `d`: its strongholds spread over its area,
// falling linearly to 0 across softEdge on either side of each edge.
double inRing(int ring, double d) {
    const double middle = middleOf(ring);
    const double off = std::abs(d - middle) - ringWidth / 2.0;
    const double share = std::min(1.0, std::max(0.0, 0.5 - off / (2.0 * softEdge)));
    return share * countOf(ring) / (2.0 * pi * middle * ringWidth);
}

// Where across its width another ring's strongholds are taken to lie, as
// shares of the width from its middle: a stronghold lies anywhere across
// it alike.
constexpr std::array<double, 4> acrossWidth{-0.375, -0.125, 0.125, 0.375};

// Steps for a sight line's integral: a chunk; the chance that no other
// stronghold is nearer changes slowly along it, and is weighed afresh
// every eighth step.
constexpr double step = chunk;
constexpr double nearestStride = 8.0 * step;

struct Span {
    double low;
    double high;
};

// How much of [low, high] the spans cover together. Sorted first, so the
// order they came in never changes the bits.
double coveredWithin(std::vector<Span>& spans, double low, double high) {
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.low != b.low ? a.low < b.low : a.high < b.high;
    });
    double covered = 0.0;
    double reached = low;
    for (const Span& s : spans) {
        const double from = std::max(s.low, reached);
        const double to = std::min(s.high, high);
        if (to > from) {
            covered += to - from;
            reached = to;
        }
    }
    return covered;
}

// Half the arc, in degrees, of the circle of radius `radius` about the
// world's centre that lies within `reach` of a point `away` from that
// centre: 180 where the whole circle does.
double halfArc(double radius, double away, double reach) {
    if (away + radius <= reach) {
        return 180.0;
    }
    if (radius + reach <= away || away + reach <= radius) {
        return 0.0;
    }
    const double c = (radius * radius + away * away - reach * reach) / (2.0 * radius * away);
    const double clamped = std::min(1.0, std::max(-1.0, c));
    return portableAtan2Degrees(std::sqrt(1.0 - clamped * clamped), clamped);
}

double lengthOf(PlanePoint p) { return std::sqrt(p.x * p.x + p.z * p.z); }

}  // namespace

StrongholdPrior::StrongholdPrior(PriorShape shape, PlanePoint centre, std::vector<PlanePoint> spots)
    : shape_(shape),
      centre_(centre),
      spots_(std::move(spots)),
      total_(pi * priorRadius * priorRadius) {
    if (shape_ == PriorShape::bounded) {
        return;
    }
    for (const PlanePoint s : spots_) {
        spotAngles_.push_back(portableAtan2Degrees(s.z, s.x));
    }
    for (int ring = 0; ring < ringTotal; ++ring) {
        std::vector<SineCosine> turns;
        turns.reserve(static_cast<std::size_t>(countOf(ring)));
        for (int j = 0; j < countOf(ring); ++j) {
            turns.push_back(portableSineCosineDegrees(360.0 * j / countOf(ring)));
        }
        turns_.push_back(std::move(turns));
    }
    // One stronghold is the nearest to every spot at most: the density,
    // chance of being that one included, comes to 1 over the plane.
    total_ = 1.0;
}

// A ring other than the candidate's: its strongholds evenly spaced in angle
// from a random phase, each anywhere across the ring's width. The chance
// that none lies within `reaches[k]` of spot k: 1 less how many lie there
// on average, the arcs within reach taken together.
double StrongholdPrior::otherRingClear(int ring, const std::vector<double>& reaches) const {
    const double middle = middleOf(ring);
    bool near = false;
    for (std::size_t k = 0; k < spots_.size() && !near; ++k) {
        near = std::abs(lengthOf(spots_[k]) - middle) <= reaches[k] + ringWidth / 2.0;
    }
    if (!near) {
        return 1.0;
    }
    double within = 0.0;
    std::vector<Span> arcs;
    for (const double share : acrossWidth) {
        const double radius = middle + share * ringWidth;
        arcs.clear();
        double covered = 0.0;
        for (std::size_t k = 0; k < spots_.size() && covered < 360.0; ++k) {
            const double half = halfArc(radius, lengthOf(spots_[k]), reaches[k]);
            if (half >= 180.0) {
                covered = 360.0;
            } else if (half > 0.0) {
                double low = spotAngles_[k] - half;
                low += low < 0.0 ? 360.0 : 0.0;
                const double high = low + 2.0 * half;
                arcs.push_back({low, std::min(high, 360.0)});
                if (high > 360.0) {
                    arcs.push_back({0.0, high - 360.0});
                }
            }
        }
        covered = covered >= 360.0 ? 360.0 : coveredWithin(arcs, 0.0, 360.0);
        within += countOf(ring) * covered / 360.0;
    }
    return std::max(0.0, 1.0 - within / static_cast<double>(acrossWidth.size()));
}

// The candidate's own ring: its other strongholds lie at fixed turns from
// the candidate, each anywhere across the ring's width. The chance that
// none lies within `reaches[k]` of spot k, one stronghold at a time.
double StrongholdPrior::ownRingClear(int ring, PlanePoint p,
                                     const std::vector<double>& reaches) const {
    const double d = lengthOf(p);
    const double middle = middleOf(ring);
    const PlanePoint unit{p.x / d, p.z / d};
    const int count = countOf(ring);
    double clear = 1.0;
    std::vector<Span> spans;
    for (int j = 1; j < count; ++j) {
        const SineCosine turn = turns_[static_cast<std::size_t>(ring)][static_cast<std::size_t>(j)];
        const PlanePoint u{unit.x * turn.cosine - unit.z * turn.sine,
                           unit.x * turn.sine + unit.z * turn.cosine};
        spans.clear();
        for (std::size_t k = 0; k < spots_.size(); ++k) {
            // Where the line from the centre along u comes within reach of
            // spot k: r^2 - 2 r (u . s) + |s|^2 - reach^2 <= 0.
            const PlanePoint s = spots_[k];
            const double b = u.x * s.x + u.z * s.z;
            const double discriminant = b * b - (s.x * s.x + s.z * s.z) + reaches[k] * reaches[k];
            if (discriminant <= 0.0) {
                continue;
            }
            const double root = std::sqrt(discriminant);
            if (b + root > 0.0) {
                spans.push_back({std::max(0.0, b - root), b + root});
            }
        }
        const double low = middle - ringWidth / 2.0;
        clear *= 1.0 - coveredWithin(spans, low, low + ringWidth) / ringWidth;
    }
    return clear;
}

double StrongholdPrior::nearestChance(PlanePoint p, int ownRing) const {
    std::vector<double> reaches;
    reaches.reserve(spots_.size());
    for (const PlanePoint s : spots_) {
        reaches.push_back(lengthOf({p.x - s.x, p.z - s.z}));
    }
    double chance = ownRingClear(ownRing, p, reaches);
    for (int ring = 0; ring < ringTotal && chance > 0.0; ++ring) {
        chance *= ring == ownRing ? 1.0 : otherRingClear(ring, reaches);
    }
    return chance;
}

double StrongholdPrior::placedDensity(PlanePoint p, bool nearest) const {
    const double d = lengthOf(p);
    double sum = 0.0;
    for (int ring = 0; ring < ringTotal; ++ring) {
        const double density = inRing(ring, d);
        if (density > 0.0) {
            sum += nearest ? density * nearestChance(p, ring) : density;
        }
    }
    return sum;
}

bool StrongholdPrior::mayHold(PlanePoint p) const {
    const double dx = p.x - centre_.x;
    const double dz = p.z - centre_.z;
    if (dx * dx + dz * dz > priorRadius * priorRadius) {
        return false;
    }
    return shape_ == PriorShape::bounded || placedDensity(p, false) > 0.0;
}

double StrongholdPrior::at(PlanePoint p) const {
    if (!mayHold(p)) {
        return 0.0;
    }
    return shape_ == PriorShape::bounded ? 1.0 : placedDensity(p, true);
}

double StrongholdPrior::reach(PlanePoint from, PlanePoint direction) const {
    // |from + t d - centre| = R, the larger root.
    const double ox = from.x - centre_.x;
    const double oz = from.z - centre_.z;
    const double b = ox * direction.x + oz * direction.z;
    const double c = ox * ox + oz * oz - priorRadius * priorRadius;
    const double discriminant = b * b - c;
    return discriminant > 0.0 ? std::max(0.0, -b + std::sqrt(discriminant)) : 0.0;
}

double StrongholdPrior::alongRay(PlanePoint from, PlanePoint direction) const {
    const double length = reach(from, direction);
    if (shape_ == PriorShape::bounded) {
        return length * length / 2.0;
    }
    double sum = 0.0;
    double chance = 0.0;
    double weighedAt = -nearestStride;
    for (int i = 0; step * (i + 0.5) < length; ++i) {
        const double r = step * (i + 0.5);
        const PlanePoint p{from.x + r * direction.x, from.z + r * direction.z};
        const double density = placedDensity(p, false);
        if (density <= 0.0) {
            continue;
        }
        if (r - weighedAt >= nearestStride) {
            chance = placedDensity(p, true) / density;
            weighedAt = r;
        }
        sum += r * density * chance;
    }
    return sum * step;
}

bool ringsWithinReach(PlanePoint centre) {
    const double outmost = middleOf(ringTotal - 1) + ringWidth / 2.0 + softEdge;
    return lengthOf(centre) - priorRadius < outmost;
}

PlanePoint priorCentreOf(const std::vector<NotedThrow>& throws) {
    std::vector<PlanePoint> spots;
    spots.reserve(throws.size());
    for (const NotedThrow& t : throws) {
        spots.push_back({t.ranges.fromX.low / 2.0 + t.ranges.fromX.high / 2.0,
                         t.ranges.fromZ.low / 2.0 + t.ranges.fromZ.high / 2.0});
    }
    std::sort(spots.begin(), spots.end(), [](const PlanePoint& a, const PlanePoint& b) {
        return a.x != b.x ? a.x < b.x : a.z < b.z;
    });
    std::size_t nearest = 0;
    double least = 0.0;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        double sum = 0.0;
        for (const PlanePoint other : spots) {
            const double dx = other.x - spots[i].x;
            const double dz = other.z - spots[i].z;
            sum += std::sqrt(dx * dx + dz * dz);
        }
        if (i == 0 || sum < least) {
            nearest = i;
            least = sum;
        }
    }
    return spots.empty() ? PlanePoint{} : spots[nearest];
}

}  // namespace eyeline
