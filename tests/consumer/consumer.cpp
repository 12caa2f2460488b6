// Calls the installed crossing on the worked example and checks its bits:
// exits 0 when they are right.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "sight_lines.hpp"

namespace {

std::uint32_t bitsOf(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

}  // namespace

int main() {
    const eyeline::Observation first{{100.0F, 200.0F}, {110.0F, 193.0F}};
    const eyeline::Observation second{{900.0F, 400.0F}, {905.0F, 389.0F}};
    const eyeline::GroundPoint p = eyeline::intersectSightLines(first, second);
    // 1406.6666259765625 and -714.6666259765625
    const bool right = bitsOf(p.x) == 0x44AFD555U && bitsOf(p.z) == 0xC432AAAAU;
    std::printf("consumer: (%.10g, %.10g) %s\n", static_cast<double>(p.x), static_cast<double>(p.z),
                right ? "as expected" : "WRONG");
    return right ? 0 : 1;
}
