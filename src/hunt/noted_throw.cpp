#include "noted_throw.hpp"

#include <algorithm>
#include <cmath>

namespace eyeline {

CoordinateRange spotRange(CoordinateRange r) {
    const bool wholeBlock = r.high - r.low == 1.0 && std::floor(r.low) == r.low;
    return wholeBlock && r.low < 0.0 ? CoordinateRange{r.low - 1.0, r.high} : r;
}

bool flightFits(const NotedThrow& noted) {
    if (noted.facing) {
        return true;
    }
    const ObservationRanges& r = noted.ranges;
    const CoordinateRange fromX = spotRange(r.fromX);
    const CoordinateRange fromZ = spotRange(r.fromZ);
    // The nearest the two boxes come to each other. A block nearer than the
    // shortest flight still fits: the eye hovers over the stronghold itself
    // when that is nearer than its flight.
    const auto gap = [](CoordinateRange a, CoordinateRange b) {
        return std::max({0.0, b.low - a.high, a.low - b.high});
    };
    const double nearX = gap(fromX, r.eyeX);
    const double nearZ = gap(fromZ, r.eyeZ);
    return nearX * nearX + nearZ * nearZ <= longestFlight * longestFlight;
}

}  // namespace eyeline
