#include "way_there.hpp"

#include <cmath>

namespace eyeline {

namespace {

constexpr double degreesPerRadian = 57.295779513082320876798154814105;

}  // namespace

GroundPoint netherLocation(GroundPoint overworld) {
    // Dividing by 8 in double is exact; the one rounding is back to float,
    // which matters only for values too small for a float's normal range.
    return {static_cast<float>(double{overworld.x} / 8.0),
            static_cast<float>(double{overworld.z} / 8.0)};
}

WayThere wayThere(GroundPoint from, GroundPoint to) {
    const double east = double{to.x} - double{from.x};
    const double south = double{to.z} - double{from.z};
    // The game turns from south toward west as the facing grows.
    return {std::hypot(east, south), std::atan2(-east, south) * degreesPerRadian};
}

}  // namespace eyeline
