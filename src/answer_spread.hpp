#ifndef EYELINE_ANSWER_SPREAD_HPP
#define EYELINE_ANSWER_SPREAD_HPP

// How far the stronghold may lie from the crossing that eyeline shows.
//
// Each entry stands for a range of true values: the game rounds positions
// down to whole blocks, and a player reads a hover block, not the eye's
// position. Drawing true values from those ranges many times and crossing
// the lines of each draw shows where the stronghold may be. In doubles: this
// describes the exact answer, it does not change it. No input, no output.

#include <optional>
#include <vector>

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

// A crossing of one draw, for drawing.
struct PlanePoint {
    double x;
    double z;
};

inline constexpr int spreadDraws = 10000;
inline constexpr int spreadSamples = 300;

struct AnswerSpread {
    // The distance from the shown location within which 9 of 10 draws'
    // crossings lie, in whole blocks rounded up. None when more than 1 in
    // 10 draws do not cross ahead of both throwing spots, or when the
    // distance is beyond a double's range: those throws cannot pin the
    // stronghold down.
    std::optional<double> nineInTen;
    // The share of draws whose lines are parallel or cross behind a throwing
    // spot, 0 to 1. The eye flies toward the stronghold, so it lies ahead.
    double notAheadShare;
    // The crossings of the first draws that cross ahead, at most
    // spreadSamples of them.
    std::vector<PlanePoint> samples;
};

// Draws the eight true values spreadDraws times, each uniformly within its
// range, from a generator with a fixed seed: the same ranges and location
// give the same spread on every platform and in every run. `shown` is the
// location eyeline shows; when it is not finite there is nothing to
// measure from, and the spread has no distance and a share of 1.
AnswerSpread spreadOf(const ObservationRanges& first, const ObservationRanges& second,
                      GroundPoint shown);

// Whether `location` lies behind the spot the eye of `o` was thrown from,
// against the direction it flew. Exactly at the spot, or square to the
// side of it, is not behind.
bool liesBehind(GroundPoint location, const Observation& o);

}  // namespace eyeline

#endif
