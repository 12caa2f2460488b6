#ifndef EYELINE_WAY_THERE_HPP
#define EYELINE_WAY_THERE_HPP

// Getting to a location: the same place in the Nether, and the distance and
// facing from where the player stands. No input, no output.

#include "entry_ranges.hpp"
#include "sight_lines.hpp"

namespace eyeline {

// The Nether position that leads to `overworld`: a block in the Nether is
// eight in the overworld, so x / 8 and z / 8.
GroundPoint netherLocation(GroundPoint overworld);
// The same for a point in doubles, such as an estimate.
PlanePoint netherLocation(PlanePoint overworld);

struct WayThere {
    // Straight-line distance in blocks.
    double blocks;
    // The facing, in degrees, that the game's position display shows while
    // looking from `from` toward `to`: 0 is south (+z), 90 west, -90 east,
    // 180 or -180 north. 0 when the two points are the same.
    double facing;
};

WayThere wayThere(GroundPoint from, GroundPoint to);
WayThere wayThere(PlanePoint from, PlanePoint to);

}  // namespace eyeline

#endif
