#ifndef EYELINE_COORDINATE_TEXT_HPP
#define EYELINE_COORDINATE_TEXT_HPP

// What the console and the browser page must agree on, with no input or
// output of its own: which typed entries are coordinates and what they are
// worth, how a location is written, and what is said when there is none.
// Its rules are stated here rather than left to a C++ library's stream
// extraction, which judges differently from one library to the next.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "entry_ranges.hpp"
#include "sight_lines.hpp"

namespace eyeline {

// The longest entry that is read as a number. Every float's exact decimal
// form is far shorter, and the limit keeps every platform's parser quick.
inline constexpr std::size_t maxEntryLength = 1000;

// Reads one typed entry as a coordinate. Accepted only when all of it is a
// decimal number, at most maxEntryLength characters:
//
//     [+|-] digits [. [digits]] [exponent]
//     [+|-] . digits [exponent]          where exponent is (e|E) [+|-] digits
//
// and its value rounded to the nearest float (ties to even) is finite. A
// value too small for a float reads as a zero of its sign. Everything else
// is refused: "100abc", "1,5", "0x10", "inf", "nan", "1e", "1e39", an empty
// entry, an entry with a blank in it.
std::optional<float> readCoordinate(std::string_view entry);

// What an entry that readCoordinate accepts says about its own precision:
// whether it is a whole block ("110", "-5", "+7": no point, no exponent)
// and the place value of its last digit ("100.523": 0.001, "1.5e2": 10).
// Nothing for an entry that readCoordinate refuses.
std::optional<StatedPrecision> readPrecision(std::string_view entry);

// No block lies farther than this from the world's centre, along x or z.
inline constexpr double worldEdge = 30'000'000.0;

// Whether an entry that readCoordinate accepts names a place beyond the
// world's edge, judged by the entry's own decimal value: its float is
// 30,000,000 for anything up to 30,000,001.
bool isBeyondWorldEdge(std::string_view entry);

// An entry that readCoordinate accepts, read once: its value, what it says
// of its precision (readPrecision) and whether it lies beyond the world's
// edge (isBeyondWorldEdge).
struct CoordinateEntry {
    float value;
    StatedPrecision precision;
    bool beyondEdge;
};

// Nothing for an entry that readCoordinate refuses.
std::optional<CoordinateEntry> readCoordinateEntry(std::string_view entry);

// "(x, z)", each coordinate in a stream's default floating-point format:
// six significant digits, no trailing zeros, exponent notation when the
// decimal exponent is below -4 or at least 6. 1406.67, -714.667, 5,
// 1.23457e+06.
std::string writeLocation(GroundPoint location);

// Whether a crossing is a location to show: both coordinates finite.
bool isLocated(GroundPoint crossing);

// Said when an entry is refused.
inline constexpr const char* refusalText = "Please enter a number, such as 120 or -45.5.";

// Said instead of a location when the sight lines do not cross at one point.
inline constexpr const char* noCrossingText =
    "The stronghold cannot be located: the two sight lines do not cross at one point.";
inline constexpr const char* noCrossingAdvice =
    "Check the coordinates, or make the second throw from a spot well away from the first "
    "sight line.";

}  // namespace eyeline

#endif
