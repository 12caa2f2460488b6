#ifndef EYELINE_SIGHT_LINES_HPP
#define EYELINE_SIGHT_LINES_HPP

// The crossing of two sight lines in the game's horizontal x-z plane.
// Pure computation: no input, no output, no state.

namespace eyeline {

// A position in the horizontal plane, in block coordinates.
struct GroundPoint {
    float x;
    float z;
};

// One throw: where the player stood and the block above which the eye hovered.
struct Observation {
    GroundPoint thrownFrom;
    GroundPoint landedAt;
};

// Returns the point where the line through first's two points crosses the
// line through second's two points.
//
// Every intermediate value is kept with a 64-bit significand (round to
// nearest, ties to even); the result is rounded to float exactly twice: x
// once, then z once, computed on first's line from the rounded x. So the
// order of the arguments can change z in its last bits, never x.
//
// A line whose two points share x (due north or south) is handled exactly:
// x is that line's x and z comes from the other line.
//
// Never fails. When there is no single crossing (parallel or identical
// lines, a throw whose two points coincide, both lines due north-south) or
// the crossing lies beyond float range, at least one coordinate of the
// result is not finite; callers test with std::isfinite.
GroundPoint intersectSightLines(const Observation& first, const Observation& second);

}  // namespace eyeline

#endif
