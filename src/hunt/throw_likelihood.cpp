#include "throw_likelihood.hpp"

#include <algorithm>
#include <cmath>

#include "portable_math.hpp"

namespace eyeline {

namespace {

// How many standard deviations of the aim, beyond the display's rounding,
// a facing throw's wedge reaches: past that its likelihood is below 1e-10
// of its peak, too little to move any figure.
constexpr double aimReach = 7.0;

Box boxOf(CoordinateRange x, CoordinateRange z) { return {x.low, x.high, z.low, z.high}; }

double cross(PlanePoint a, PlanePoint b) { return a.x * b.z - a.z * b.x; }

std::array<PlanePoint, 4> cornersOf(const Box& b) {
    return {{{b.x0, b.z0}, {b.x1, b.z0}, {b.x1, b.z1}, {b.x0, b.z1}}};
}

// A spot typed to a few decimals is as good as one point; a wider box (a
// spot typed as its block) is sampled on a 3 x 3 grid of its cells' middles.
std::vector<double> strata(double low, double high) {
    if (high - low <= 0.05) {
        return {low / 2.0 + high / 2.0};
    }
    const double step = (high - low) / 3.0;
    return {low + step / 2.0, low + step * 1.5, low + step * 2.5};
}

// The unit direction the game's facing `degrees` looks along.
PlanePoint facingDirection(double degrees) {
    const SineCosine sc = portableSineCosineDegrees(degrees);
    return {-sc.sine, sc.cosine};
}

// The directions that bound the throw's sight lines: those from the spot's
// box to the hover block, the corners of their difference box; or those
// within the rounding and aimReach aims of the facing. None when they
// bound nothing.
std::vector<PlanePoint> directionsOf(const ThrowModel& t) {
    if (t.facing) {
        const double wedge = t.facing->halfDigit + aimReach * t.facing->aim;
        if (wedge >= 90.0) {
            return {};
        }
        return {facingDirection(t.facing->facing - wedge),
                facingDirection(t.facing->facing + wedge)};
    }
    const Box d{t.hover.x0 - t.spot.x1, t.hover.x1 - t.spot.x0, t.hover.z0 - t.spot.z1,
                t.hover.z1 - t.spot.z0};
    if (d.x0 <= 0.0 && d.x1 >= 0.0 && d.z0 <= 0.0 && d.z1 >= 0.0) {
        return {};
    }
    const auto corners = cornersOf(d);
    return {corners.begin(), corners.end()};
}

// Points to the right of the leftmost direction through the spot's
// corners, and to the left of the rightmost one.
std::vector<HalfPlane> boundsOf(const std::vector<PlanePoint>& directions, const Box& spot) {
    if (directions.empty()) {
        return {};
    }
    PlanePoint leftmost = directions[0];
    PlanePoint rightmost = directions[0];
    for (const PlanePoint c : directions) {
        leftmost = cross(leftmost, c) > 0.0 ? c : leftmost;
        rightmost = cross(rightmost, c) < 0.0 ? c : rightmost;
    }
    std::vector<HalfPlane> bounds{{{-leftmost.z, leftmost.x}, 0.0},
                                  {{rightmost.z, -rightmost.x}, 0.0}};
    for (HalfPlane& h : bounds) {
        const auto spotCorners = cornersOf(spot);
        h.limit = dot(h.normal, spotCorners[0]);
        for (const PlanePoint c : spotCorners) {
            h.limit = std::max(h.limit, dot(h.normal, c));
        }
    }
    return bounds;
}

std::vector<HalfPlane> wedgeOf(const ThrowModel& t) { return boundsOf(directionsOf(t), t.spot); }

// The chance of the same reading from a slip, which says nothing of the
// stronghold: a facing read from a direction uniform over the circle, or
// an eye over the noted block from one uniform over the ring of flights.
double slipLikelihood(const ThrowModel& t) {
    if (t.facing) {
        return 2.0 * t.facing->halfDigit / 360.0;
    }
    const double ring = pi * (longestFlight * longestFlight - shortestFlight * shortestFlight);
    return (t.hover.x1 - t.hover.x0) * (t.hover.z1 - t.hover.z0) / ring;
}

double slipChanceOf(const NotedThrow& noted) {
    return noted.facing ? facingSlipChance : hoverSlipChance;
}

// A facing as the likelihood takes it: read off the eye, with a wider aim.
std::optional<FacingNote> facingOf(const NotedThrow& noted) {
    std::optional<FacingNote> facing = noted.facing;
    if (facing && !facing->crosshairOnEye) {
        facing->aim = std::max(facing->aim, offEyeAim);
    }
    return facing;
}

// The stretch [tIn, tOut] of the ray from `start` along the unit `toward`
// that lies within one axis's slab [low, high].
bool clipToSlab(double start, double toward, double low, double high, double& tIn, double& tOut) {
    if (toward == 0.0) {
        return start >= low && start <= high;
    }
    const double a = (low - start) / toward;
    const double b = (high - start) / toward;
    tIn = std::max(tIn, std::min(a, b));
    tOut = std::min(tOut, std::max(a, b));
    return tIn < tOut;
}

// The share of flights in [11, 13] from `start` toward `target` that end
// over the hover block: 0 to 1.
double flightShare(PlanePoint start, PlanePoint target, const Box& hover) {
    const double dx = target.x - start.x;
    const double dz = target.z - start.z;
    const double distance = std::sqrt(dx * dx + dz * dz);
    // A flight longer than the way to the target ends over the target.
    const double overTarget =
        target.x >= hover.x0 && target.x <= hover.x1 && target.z >= hover.z0 && target.z <= hover.z1
            ? std::min(longestFlight - shortestFlight, std::max(0.0, longestFlight - distance))
            : 0.0;
    double tIn = shortestFlight;
    double tOut = std::min(longestFlight, distance);
    double onTheWay = 0.0;
    if (tIn < tOut && clipToSlab(start.x, dx / distance, hover.x0, hover.x1, tIn, tOut) &&
        clipToSlab(start.z, dz / distance, hover.z0, hover.z1, tIn, tOut)) {
        onTheWay = tOut - tIn;
    }
    return (onTheWay + overTarget) / (longestFlight - shortestFlight);
}

// The chance that the facing read from `start` while aiming at `target`
// is the one noted: the true bearing plus the aim's normal error lands
// within the display's rounding of it.
double facingChance(PlanePoint start, PlanePoint target, const FacingNote& note) {
    const double bearing = portableAtan2Degrees(-(target.x - start.x), target.z - start.z);
    double off = note.facing - bearing;
    off -= 360.0 * std::floor((off + 180.0) / 360.0);  // into [-180, 180)
    return normalBelow((off + note.halfDigit) / note.aim) -
           normalBelow((off - note.halfDigit) / note.aim);
}

}  // namespace

ThrowModel modelOf(const NotedThrow& noted) {
    const ObservationRanges& r = noted.ranges;
    ThrowModel t{boxOf(spotRange(r.fromX), spotRange(r.fromZ)),
                 boxOf(r.eyeX, r.eyeZ),
                 facingOf(noted),
                 {},
                 {},
                 {},
                 0.0};
    for (const double x : strata(t.spot.x0, t.spot.x1)) {
        for (const double z : strata(t.spot.z0, t.spot.z1)) {
            t.spots.push_back({x, z});
        }
    }
    t.shares.assign(t.spots.size(), 1.0 / static_cast<double>(t.spots.size()));
    t.wedge = wedgeOf(t);
    const double slip = slipChanceOf(noted);
    t.trustOdds = (1.0 - slip) / (slip * slipLikelihood(t));
    return t;
}

std::vector<HalfPlane> facingWedge(const Box& spot, double facing, double halfAngle) {
    if (halfAngle >= 90.0) {
        return {};
    }
    return boundsOf({facingDirection(facing - halfAngle), facingDirection(facing + halfAngle)},
                    spot);
}

bool insideWedge(const ThrowModel& model, PlanePoint target) {
    return std::all_of(model.wedge.begin(), model.wedge.end(),
                       [target](const HalfPlane& h) { return holds(h, target); });
}

double likelihoodAt(const ThrowModel& model, PlanePoint target) {
    if (!insideWedge(model, target)) {
        return 0.0;
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < model.spots.size(); ++i) {
        const PlanePoint start = model.spots[i];
        sum += model.shares[i] * (model.facing ? facingChance(start, target, *model.facing)
                                               : flightShare(start, target, model.hover));
    }
    return sum;
}

}  // namespace eyeline
