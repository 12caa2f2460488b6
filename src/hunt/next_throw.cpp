#include "next_throw.hpp"

#include <algorithm>
#include <cmath>

#include "portable_math.hpp"

namespace eyeline {

namespace {

// cos and sin of the turns, as literals: the library's cos and sin may
// differ in a last bit from one platform to the next.
constexpr double cos30 = 0.86602540378443864676;
constexpr double sin30 = 0.5;
constexpr double cos70 = 0.34202014332566873304;
constexpr double sin70 = 0.93969262078590838405;
static_assert(secondTurn == 30.0 && secondTurnFar == 30.0 && widerTurn == 70.0,
              "the literals above are the cosine and sine of these turns");

double middle(CoordinateRange r) { return r.low / 2.0 + r.high / 2.0; }

PlanePoint unit(PlanePoint d) {
    const double length = std::sqrt(d.x * d.x + d.z * d.z);
    if (!(length > 0.0)) {
        return {0.0, 1.0};  // no direction known: south, as a facing of 0
    }
    return {d.x / length, d.z / length};
}

// `d` turned right, as the player turns: the facing grows, south toward
// west.
PlanePoint turnedRight(PlanePoint d, double cosine, double sine) {
    return {d.x * cosine - d.z * sine, d.x * sine + d.z * cosine};
}

PlanePoint walked(PlanePoint from, PlanePoint direction, double blocks) {
    return {from.x + direction.x * blocks, from.z + direction.z * blocks};
}

// Where the eye flew from the middle of the throwing spot's box.
PlanePoint flightOf(const NotedThrow& noted, PlanePoint from) {
    if (noted.facing) {
        const SineCosine sc = portableSineCosineDegrees(noted.facing->facing);
        return {-sc.sine, sc.cosine};
    }
    return unit({middle(noted.ranges.eyeX) - from.x, middle(noted.ranges.eyeZ) - from.z});
}

struct Pair {
    PlanePoint left;
    PlanePoint right;
};

// Turned left and right from where `noted`'s eye flew, then `walk` on.
Pair turnedAndWalked(const NotedThrow& noted, double cosine, double sine, double walk) {
    const PlanePoint from = spotOf(noted.ranges);
    const PlanePoint flew = flightOf(noted, from);
    return {walked(from, turnedRight(flew, cosine, -sine), walk),
            walked(from, turnedRight(flew, cosine, sine), walk)};
}

}  // namespace

PlanePoint spotOf(const ObservationRanges& noted) {
    return {middle(noted.fromX), middle(noted.fromZ)};
}

SecondSpots secondSpots(const NotedThrow& first) {
    const Pair nearer = turnedAndWalked(first, cos30, sin30, secondWalk);
    const Pair farther = turnedAndWalked(first, cos30, sin30, secondWalkFar);
    return {nearer.left, nearer.right, farther.left, farther.right, secondWalk};
}

PlanePoint nextSpot(const std::vector<NotedThrow>& throws, const RegionSummary& region,
                    double nearest) {
    const PlanePoint from = spotOf(throws.back().ranges);
    const PlanePoint at = region.at;
    // Across the region's length, on the player's side of it.
    PlanePoint side{-region.longest.z, region.longest.x};
    if (side.x * (from.x - at.x) + side.z * (from.z - at.z) < 0.0) {
        side = {-side.x, -side.z};
    }
    const double out = std::min(fartherBeside, std::max(nearest, besideShare * region.nineInTen));
    // Beside the part of the region nearer the player: on the way there
    // rather than past a stronghold that may lie at its near end.
    PlanePoint toward = region.longest;
    if (toward.x * (from.x - at.x) + toward.z * (from.z - at.z) < 0.0) {
        toward = {-toward.x, -toward.z};
    }
    const double toPlayer =
        std::sqrt((from.x - at.x) * (from.x - at.x) + (from.z - at.z) * (from.z - at.z));
    const double back = std::min(nearEndShare * region.nineInTen, toPlayer / 2.0);
    return walked(walked(at, toward, back), side, out);
}

PlanePoint confirmingSpot(const std::vector<NotedThrow>& throws, PlanePoint pin,
                          const std::optional<RegionSummary>& others) {
    RegionSummary across;
    across.at = pin;
    if (others) {
        across.longest = others->longest;
        across.nineInTen = others->nineInTen;
    } else {
        const PlanePoint from = spotOf(throws.back().ranges);
        across.longest = unit({pin.x - from.x, pin.z - from.z});
    }
    return nextSpot(throws, across, throws.back().facing ? nearestBesideByFacing : nearestBeside);
}

PlanePoint widerSpot(const std::vector<NotedThrow>& throws) {
    const NotedThrow& last = throws.back();
    const Pair spots =
        turnedAndWalked(last, cos70, sin70, last.facing ? widerWalkByFacing : widerWalk);
    const PlanePoint before = spotOf(throws[throws.size() - 2].ranges);
    const auto away = [before](PlanePoint p) {
        return (p.x - before.x) * (p.x - before.x) + (p.z - before.z) * (p.z - before.z);
    };
    return away(spots.left) >= away(spots.right) ? spots.left : spots.right;
}

}  // namespace eyeline
