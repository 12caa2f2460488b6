/*
 * Turns a read entry into the range of true values it may stand for, and tests whether a location
 * lies behind a throw's starting spot by the sign of a dot product.
 */
#include "entry_ranges.hpp"

namespace eyeline {

CoordinateRange rangeOf(float value, StatedPrecision precision, Reading reading) {
    const double v = value;
    if (precision.wholeBlock) {
        return {v, v + 1.0};
    }
    // A thrown-from "100.523" has lastDigit 0.001, so half is 0.0005 and the range runs 100.5225
    // to 100.5235.
    const double half = reading == Reading::landedAt ? 0.5 : precision.lastDigit / 2.0;
    return {v - half, v + half};
}

bool liesBehind(GroundPoint location, const Observation& o) {
    const double aheadX = double{o.landedAt.x} - double{o.thrownFrom.x};
    const double aheadZ = double{o.landedAt.z} - double{o.thrownFrom.z};
    const double toX = double{location.x} - double{o.thrownFrom.x};
    const double toZ = double{location.z} - double{o.thrownFrom.z};
    // A negative dot product means more than a right angle from the flight direction; zero is not
    // behind.
    return toX * aheadX + toZ * aheadZ < 0.0;
}

}  // namespace eyeline
