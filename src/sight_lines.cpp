#include "sight_lines.hpp"

#include <limits>

namespace eyeline {
namespace {

// The working precision: a 64-bit significand, the format of x87 extended
// precision. Other formats give other digits for some throws, so refuse to
// build rather than answer differently.
using Wide = long double;
static_assert(std::numeric_limits<Wide>::digits == 64,
              "eyeline needs long double with a 64-bit significand (x86 extended "
              "precision); this platform would print other digits for some throws");

// Exact: every float is a Wide.
Wide widen(float v) { return static_cast<Wide>(v); }

// Change in z per unit of x, thrown-from minus landed-at in both terms.
Wide slopeOf(const Observation& o) {
    return (widen(o.thrownFrom.z) - widen(o.landedAt.z)) /
           (widen(o.thrownFrom.x) - widen(o.landedAt.x));
}

// The z at which the line crosses x = 0.
Wide interceptOf(const Observation& o, Wide slope) {
    return widen(o.thrownFrom.z) - slope * widen(o.thrownFrom.x);
}

// z on o's line at the already rounded x, in this order of operations, then
// rounded once.
float zOnLine(const Observation& o, Wide slope, float x) {
    const Wide z = (slope * widen(x) + widen(o.thrownFrom.z)) - slope * widen(o.thrownFrom.x);
    return static_cast<float>(z);
}

bool hasSlope(const Observation& o) { return o.thrownFrom.x != o.landedAt.x; }

// Due north or south: a true line whose slope would be infinite.
bool runsNorthSouth(const Observation& o) { return !hasSlope(o) && o.thrownFrom.z != o.landedAt.z; }

}  // namespace

GroundPoint intersectSightLines(const Observation& first, const Observation& second) {
    const Wide m2 = slopeOf(second);
    const Wide m1 = slopeOf(first);

    // The slope form cannot express a north-south line, but its x is known
    // exactly, so the crossing is that x on the other line.
    if (runsNorthSouth(first) && hasSlope(second)) {
        const float x = first.thrownFrom.x;
        return {x, zOnLine(second, m2, x)};
    }
    if (runsNorthSouth(second) && hasSlope(first)) {
        const float x = second.thrownFrom.x;
        return {x, zOnLine(first, m1, x)};
    }

    const Wide b2 = interceptOf(second, m2);
    const Wide b1 = interceptOf(first, m1);
    const auto x = static_cast<float>((b2 - b1) / (m1 - m2));
    return {x, zOnLine(first, m1, x)};
}

}  // namespace eyeline
