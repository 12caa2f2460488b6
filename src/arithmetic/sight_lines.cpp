#include "sight_lines.hpp"

#include "crossing.hpp"
#include "extended.hpp"

namespace eyeline {

// Extended rather than long double: long double has a 64-bit significand
// only on x86, and other formats print other digits for some throws.
GroundPoint intersectSightLines(const Observation& first, const Observation& second) {
    return detail::crossSightLines<Extended>(first, second);
}

}  // namespace eyeline
