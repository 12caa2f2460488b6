#ifndef EYELINE_ENTRY_RANGES_HPP
#define EYELINE_ENTRY_RANGES_HPP

// What an entry stands for. Each entry stands for a range of true values:
// the game rounds positions down to whole blocks, and a player reads a
// hover block, not the eye's position. In doubles; no input, no output.

#include "sight_lines.hpp"

namespace eyeline {

// What an entry's text says about how exactly its number was read.
struct StatedPrecision {
    // Digits with an optional sign and nothing else: a block coordinate.
    bool wholeBlock;
    // The place value of the last digit typed: 1 for "110" and "100.",
    // 0.001 for "100.523", 10 for "1.5e2".
    double lastDigit;
};

// Which of a throw's two points an entry gives.
enum class Reading { thrownFrom, landedAt };

// The true values an entry may stand for, each equally likely.
struct CoordinateRange {
    double low;
    double high;
};

// The range of an entry read as `value`:
// - a whole number is a block, which runs from value to value + 1 (block -5
//   runs from -5 to -4);
// - any other landed-at entry still comes from reading a block: value - 0.5
//   to value + 0.5;
// - any other thrown-from entry was read off the game's position display,
//   which shows decimals: value give or take half its last digit.
// The range centres on the float read, which lies far closer to the typed
// text than half a last digit.
CoordinateRange rangeOf(float value, StatedPrecision precision, Reading reading);

// The ranges of one throw's four entries.
struct ObservationRanges {
    CoordinateRange fromX;
    CoordinateRange fromZ;
    CoordinateRange eyeX;
    CoordinateRange eyeZ;
};

// A point on the ground, in doubles.
struct PlanePoint {
    double x;
    double z;
};

// Whether `location` lies behind the spot the eye of `o` was thrown from,
// against the direction it flew. Exactly at the spot, or square to the
// side of it, is not behind.
bool liesBehind(GroundPoint location, const Observation& o);

}  // namespace eyeline

#endif
