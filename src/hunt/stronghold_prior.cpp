#include "stronghold_prior.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "chunk_lattice.hpp"
#include "portable_math.hpp"
#include "search_region.hpp"

namespace eyeline {

namespace {

// The rings: how many strongholds each holds, its middle's distance from
// the world's centre and its width, in blocks.
constexpr std::array<int, 8> ringCounts{3, 6, 10, 15, 21, 28, 36, 9};
constexpr double chunk = chunkSize;
constexpr double firstRing = 32.0 * 4.0 * chunk;
constexpr double ringStep = 32.0 * 6.0 * chunk;
constexpr double ringWidth = 2.5 * 32.0 * chunk;
// Placement moves each stronghold up to about 7 chunks either way: the
// rings' edges soften over that.
constexpr double softEdge = 7.0 * chunk;

// A ring's density at distance `d`: its strongholds spread over its area,
// falling linearly to 0 across softEdge on either side of each edge.
double inRing(int ring, double d) {
    const double middle = firstRing + ringStep * ring;
    const double off = std::abs(d - middle) - ringWidth / 2.0;
    const double share = std::min(1.0, std::max(0.0, 0.5 - off / (2.0 * softEdge)));
    return share * ringCounts[static_cast<std::size_t>(ring)] / (2.0 * pi * middle * ringWidth);
}

// Steps for the integrals: a chunk along a ray; the disk in rings of a
// chunk and 256 directions.
constexpr double step = chunk;
constexpr int directions = 256;

}  // namespace

StrongholdPrior::StrongholdPrior(PriorShape shape, PlanePoint centre)
    : shape_(shape), centre_(centre), total_(pi * priorRadius * priorRadius) {
    if (shape_ == PriorShape::bounded) {
        return;
    }
    double sum = 0.0;
    for (int i = 0; i < directions; ++i) {
        const SineCosine sc = portableSineCosineDegrees(360.0 * i / directions);
        sum += alongRay(centre_, {sc.cosine, sc.sine});
    }
    total_ = sum * 2.0 * pi / directions;
}

double StrongholdPrior::ringDensity(PlanePoint p) const {
    const double d = std::sqrt(p.x * p.x + p.z * p.z);
    // Normalised so that a flat prior and this one weigh a sight line alike
    // where a ring's density is its average.
    double sum = 0.0;
    for (int ring = 0; ring < static_cast<int>(ringCounts.size()); ++ring) {
        sum += inRing(ring, d);
    }
    return sum;
}

double StrongholdPrior::at(PlanePoint p) const {
    const double dx = p.x - centre_.x;
    const double dz = p.z - centre_.z;
    if (dx * dx + dz * dz > priorRadius * priorRadius) {
        return 0.0;
    }
    return shape_ == PriorShape::bounded ? 1.0 : ringDensity(p);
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
    for (double r = step / 2.0; r < length; r += step) {
        sum += r * ringDensity({from.x + r * direction.x, from.z + r * direction.z});
    }
    return sum * step;
}

PlanePoint priorCentreOf(const std::vector<NotedThrow>& throws) {
    std::vector<PlanePoint> spots;
    spots.reserve(throws.size());
    for (const NotedThrow& t : throws) {
        spots.push_back({t.ranges.fromX.low / 2.0 + t.ranges.fromX.high / 2.0,
                         t.ranges.fromZ.low / 2.0 + t.ranges.fromZ.high / 2.0});
    }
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
