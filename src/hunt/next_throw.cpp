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

double squareDistance(PlanePoint a, PlanePoint b) {
    return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}

// Of two candidates, the one scored higher; of two alike, the one
// preferredOf picks.
PlanePoint higherOf(PlanePoint a, double scoreA, PlanePoint b, double scoreB) {
    if (clearlyAbove(scoreA, scoreB) || clearlyAbove(scoreB, scoreA)) {
        return scoreA > scoreB ? a : b;
    }
    return preferredOf(a, b);
}

// The unit `d` or its opposite, whichever points toward `to` from `at`;
// where `to` lies square to it (within tieMargin), the one preferredOf
// picks.
PlanePoint pointedToward(PlanePoint d, PlanePoint at, PlanePoint to) {
    const double along = d.x * (to.x - at.x) + d.z * (to.z - at.z);
    const double reach = std::sqrt(squareDistance(at, to));
    if (std::fabs(along) <= tieMargin * std::max(1.0, reach)) {
        return preferredOf(d, {-d.x, -d.z});
    }
    return along < 0.0 ? PlanePoint{-d.x, -d.z} : d;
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
    const PlanePoint side = pointedToward({-region.longest.z, region.longest.x}, at, from);
    const double out = std::min(fartherBeside, std::max(nearest, besideShare * region.nineInTen));
    // Beside the part of the region nearer the player: on the way there
    // rather than past a stronghold that may lie at its near end.
    const PlanePoint toward = pointedToward(region.longest, at, from);
    const double toPlayer = std::sqrt(squareDistance(from, at));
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
    return fartherOf(spots.left, spots.right, spotOf(throws[throws.size() - 2].ranges));
}

bool clearlyAbove(double a, double b) {
    return a - b > tieMargin * std::max(std::fabs(a), std::fabs(b));
}

PlanePoint preferredOf(PlanePoint a, PlanePoint b) {
    // Coordinates within a billionth of a block of each other near the
    // world's centre are alike too.
    const auto apart = [](double u, double v) {
        return std::fabs(u - v) > tieMargin * std::max({1.0, std::fabs(u), std::fabs(v)});
    };
    if (apart(a.z, b.z)) {
        return a.z > b.z ? a : b;
    }
    return apart(a.x, b.x) && b.x > a.x ? b : a;
}

PlanePoint nearerOf(PlanePoint a, PlanePoint b, PlanePoint to) {
    return higherOf(a, -squareDistance(a, to), b, -squareDistance(b, to));
}

PlanePoint fartherOf(PlanePoint a, PlanePoint b, PlanePoint to) {
    return higherOf(a, squareDistance(a, to), b, squareDistance(b, to));
}

}  // namespace eyeline
