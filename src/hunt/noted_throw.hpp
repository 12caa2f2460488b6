#ifndef EYELINE_HUNT_NOTED_THROW_HPP
#define EYELINE_HUNT_NOTED_THROW_HPP

// One throw as the player noted it, and what a reading of it is worth:
// where it was thrown from, and either the block the eye hovered above or
// the facing read while the crosshair was on the eye. The eye flies from
// the spot straight toward the stronghold and hovers 11 to 13 blocks out.
// No input, no output.

#include <optional>

#include "entry_ranges.hpp"

namespace eyeline {

// How far the eye flies from the throwing spot before it hovers, in blocks.
inline constexpr double shortestFlight = 11.0;
inline constexpr double longestFlight = 13.0;

// The facing noted for a throw: the position display's facing, 0 south
// (+z), 90 west, -90 east, 180 or -180 north, in degrees.
struct FacingNote {
    double facing;
    // Half the place value of its last digit typed: the display rounds.
    double halfDigit;
    // The standard deviation of the aim at the eye, in degrees.
    double aim;
    // Whether the pitch read with the facing, if any, says the crosshair was
    // on the hovering eye: a facing read off the eye is taken with offEyeAim
    // at least.
    bool crosshairOnEye = true;
    // Whether a pitch came with the facing at all: one typed without it is
    // read with the wider tails of all recorded play, on or off the eye.
    bool pitchNoted = true;
};

// The chance that a throw is a slip (a lost minus sign, an eye read while
// still moving, an eye that led to another stronghold), before its reading
// is weighed: for a hover block, and for a facing.
inline constexpr double hoverSlipChance = 0.02;
inline constexpr double facingSlipChance = 0.05;

// The aim assumed for a facing read with the crosshair off the hovering eye,
// in degrees: such readings are off by a few degrees as often as not. In
// simulated hunts this pinned wrong less often than taking such a facing as
// more often a slip.
inline constexpr double offEyeAim = 3.0;

// The pitch band, in degrees, in which the crosshair was on the hovering
// eye: about 12 blocks out and 7 to 8 blocks up.
inline constexpr double lowestPitchOnEye = -33.5;
inline constexpr double highestPitchOnEye = -29.5;

// The aims the page offers: a steady one, and the cautious default.
inline constexpr double steadyAim = 0.1;
inline constexpr double quickAim = 0.3;

// One throw as noted: its spot's ranges, and either its hover block's
// ranges (in `ranges`) or, when `facing` is set, the facing instead.
struct NotedThrow {
    ObservationRanges ranges;
    std::optional<FacingNote> facing;

    // A throw noted by its hover block.
    NotedThrow(const ObservationRanges& hoverBlock)  // NOLINT(google-explicit-constructor)
        : ranges(hoverBlock) {}
    NotedThrow(CoordinateRange fromX, CoordinateRange fromZ, FacingNote note)
        : ranges{fromX, fromZ, {0.0, 0.0}, {0.0, 0.0}}, facing(note) {}
};

// The range a throwing spot's entry stands for: a negative whole-number
// spot may be a position whose decimals were dropped (the display's -120.7
// typed as -120, which is in block -121), so it stands for both blocks it
// may have come from. Any other range as it is.
CoordinateRange spotRange(CoordinateRange r);

// Whether a throw's hover block lies within 13 blocks of its throwing spot:
// 11 to 13 blocks out on the way to the stronghold, or nearer, over the
// stronghold itself. When it does not, no stronghold explains the throw. A
// throw noted by its facing always can.
bool flightFits(const NotedThrow& noted);

}  // namespace eyeline

#endif
