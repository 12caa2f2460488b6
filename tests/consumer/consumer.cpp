// Calls the installed crossing on the worked example and checks its bits,
// and the installed hunt's way there from it: exits 0 when they are right.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "sight_lines.hpp"
#include "way_there.hpp"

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
    // Through eyeline::hunt: the Nether's block is an eighth, exactly; the
    // way to the origin from 30 east and 40 north of it is 50 blocks, facing
    // south-west.
    const eyeline::GroundPoint nether = eyeline::netherLocation(p);
    const eyeline::WayThere way = eyeline::wayThere(eyeline::GroundPoint{30.0F, -40.0F}, {});
    const bool hunted = bitsOf(nether.x) == 0x432FD555U && bitsOf(nether.z) == 0xC2B2AAAAU &&
                        way.blocks == 50.0 && std::fabs(way.facing - 36.869897645844021) < 1e-9;
    std::printf("consumer: nether (%.10g, %.10g), %g blocks facing %.6f %s\n",
                static_cast<double>(nether.x), static_cast<double>(nether.z), way.blocks,
                way.facing, hunted ? "as expected" : "WRONG");
    return right && hunted ? 0 : 1;
}
