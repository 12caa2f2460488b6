#ifndef EYELINE_ANSWER_TEXT_HPP
#define EYELINE_ANSWER_TEXT_HPP

// What the browser page says around a location: how far off it may be,
// warnings, the Nether location and the way there. Every number in these
// sentences is written here, so that they read the same wherever eyeline
// is built. No input, no output.

#include <string>

#include "answer_spread.hpp"
#include "way_there.hpp"

namespace eyeline {

// "9 times in 10 it lies within 217 blocks of this point.", or, when the
// throws cannot pin the stronghold down, cannotPinText.
std::string spreadSentence(const AnswerSpread& spread);

// What the 9-in-10 distance takes for granted.
inline constexpr const char* spreadAssumption =
    "This assumes each coordinate was noted as the instructions say: where you stood, and the "
    "block above which the eye hovered.";

inline constexpr const char* cannotPinText =
    "These throws cannot pin the stronghold down: within the blocks you noted, the sight lines "
    "could be parallel or cross behind a throw.";
inline constexpr const char* cannotPinAdvice =
    "Throw again from a spot farther to the side of the first sight line.";

// A 9-in-10 distance above this many blocks is worth a warning.
inline constexpr double farSpread = 100.0;

// Whether the spread is wide enough to warn of: a 9-in-10 distance over
// farSpread blocks.
bool isFarSpread(const AnswerSpread& spread);

inline constexpr const char* farSpreadWarning =
    "That is a wide area: a hover block misread by one moves the stronghold a long way. For a "
    "surer answer, throw the second eye from a spot farther to the side of the first sight line.";

// A warning that the location lies behind where the first, the second or
// both eyes were thrown; empty when it lies behind neither.
std::string behindWarning(bool behindFirst, bool behindSecond);

// "In the Nether: (175.833, -89.3333)"
std::string netherSentence(GroundPoint overworld);

// "1228 blocks from where you threw the second eye, facing -133.0°"
std::string wayThereSentence(const WayThere& way);

}  // namespace eyeline

#endif
