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

PlanePoint netherLocation(PlanePoint overworld) { return {overworld.x / 8.0, overworld.z / 8.0}; }

WayThere wayThere(PlanePoint from, PlanePoint to) {
    const double east = to.x - from.x;
    const double south = to.z - from.z;
    // The game turns from south toward west as the facing grows.
    return {std::hypot(east, south), std::atan2(-east, south) * degreesPerRadian};
}

WayThere wayThere(GroundPoint from, GroundPoint to) {
    return wayThere(PlanePoint{from.x, from.z}, PlanePoint{to.x, to.z});
}

}  // namespace eyeline
