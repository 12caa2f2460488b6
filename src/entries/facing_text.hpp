#ifndef EYELINE_FACING_TEXT_HPP
#define EYELINE_FACING_TEXT_HPP

// A facing as the F3 screen shows it, from the text a player typed or
// copied. The game's copied rotation counts whole turns as they pile up
// (466.30 is 106.30, -3600.50 is -0.50); the screen shows it within -180 to
// 180. The turns are taken off the decimal text itself, so that a facing
// reads as the same float whatever turns it carries. No input, no output.

#include <string>
#include <string_view>

#include "entry_ranges.hpp"

namespace eyeline {

// Beyond this many degrees the game's own float is coarser than a
// hundredth (its spacing from 2^17 on is 1/64), so the copy's hundredths
// no longer say where the player looked.
inline constexpr float mostTurnedFacing = 131072.0F;

enum class FacingStatus {
    shown,         // `text` is the facing as the screen shows it
    notANumber,    // readCoordinate refuses the entry
    tooManyTurns,  // a number, but at or beyond mostTurnedFacing
};

struct ShownFacing {
    FacingStatus status;
    // The entry itself within -180 to 180; otherwise the same decimal less
    // whole turns, with every digit after its point kept ("466.30" gives
    // "106.30", "200" gives "-160"). Empty unless shown.
    std::string text;
};

// The entry with no blanks around it.
ShownFacing facingAsShown(std::string_view entry);

// The finest last digit a facing is read to: the copied line's two
// decimals. More digits say no more than the game shows, and half a last
// digit far finer than any aim makes the chance of the reading the
// difference of two equal normal distribution values: nothing.
inline constexpr double finestFacingDigit = 0.01;

// Half the place value of a facing's last digit, as its precision states
// it (an exponent form's at its significand's digits, scaled by the
// exponent), but no finer than finestFacingDigit.
double facingHalfDigit(StatedPrecision precision);

}  // namespace eyeline

#endif
