// The crossing, checked by the exact bits of each float it returns. Expected
// values were worked out separately with exact rational arithmetic, rounded
// to a 64-bit significand after each operation and to float at the end.

#include "sight_lines.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "bits.hpp"

namespace {

using eyeline::GroundPoint;
using eyeline::intersectSightLines;
using eyeline::Observation;
using eyeline::test_bits::bitsOf;
using eyeline::test_bits::floatFromBits;
using eyeline::test_bits::sameBits;

// Stands for any NaN: their payloads are not part of the contract.
constexpr std::uint32_t anyNaN = 0x7FC00000U;
constexpr std::uint32_t plusInf = 0x7F800000U;

struct CrossingCase {
    const char* name;
    Observation first;
    Observation second;
    std::uint32_t xBits;
    std::uint32_t zBits;
};

std::ostream& operator<<(std::ostream& os, const CrossingCase& c) { return os << c.name; }

class Crossing : public testing::TestWithParam<CrossingCase> {};

TEST_P(Crossing, GivesExactBits) {
    const CrossingCase& c = GetParam();
    const GroundPoint p = intersectSightLines(c.first, c.second);
    EXPECT_TRUE(sameBits(p.x, floatFromBits(c.xBits)))
        << std::hex << "x bits 0x" << bitsOf(p.x) << " want 0x" << c.xBits << " (x = " << p.x
        << ")";
    EXPECT_TRUE(sameBits(p.z, floatFromBits(c.zBits)))
        << std::hex << "z bits 0x" << bitsOf(p.z) << " want 0x" << c.zBits << " (z = " << p.z
        << ")";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Crossing, testing::Values(
    // 4220/3 rounds to 1406.6666259765625; z = -714.6666259765625.
    CrossingCase{"worked_example", {{100, 200}, {110, 193}}, {{900, 400}, {905, 389}},
                 0x44AFD555U, 0xC432AAAAU},
    CrossingCase{"exact_five_five", {{0, 0}, {1, 1}}, {{10, 0}, {9, 1}},
                 0x40A00000U, 0x40A00000U},
    // Steep lines: z from the rounded x prints -1826.91; from the unrounded
    // x it would print -1826.9.
    CrossingCase{"z_from_rounded_x", {{-1319, 1327}, {-1318, 1356}}, {{-2779, 1326}, {-2776, 1319}},
                 0xC4B2782CU, 0xC4E45CFCU},
    // Swapping the throws keeps x to the bit; z (6894.82 / 6894.81) comes
    // from the first line.
    CrossingCase{"given_order", {{4969, 897}, {4968, 910}}, {{3841, -2438}, {3842, -2424}},
                 0x458CDD09U, 0x45D7768BU},
    CrossingCase{"swapped_order", {{3841, -2438}, {3842, -2424}}, {{4969, 897}, {4968, 910}},
                 0x458CDD09U, 0x45D7767EU},

    // North-south lines: x is that line's own x, z comes from the other line.
    CrossingCase{"first_north_south", {{0, 0}, {0, 5}}, {{10, 0}, {9, 1}},
                 0x00000000U, 0x41200000U},
    CrossingCase{"second_north_south", {{10, 0}, {9, 1}}, {{0, 0}, {0, 5}},
                 0x00000000U, 0x41200000U},
    CrossingCase{"first_north_south_z_rounds", {{100.5F, 0}, {100.5F, 7}}, {{1, 2}, {4, 9}},
                 0x42C90000U, 0x436A2AABU},
    CrossingCase{"second_north_south_z_rounds", {{100, 200}, {110, 193}}, {{-37.25F, 10}, {-37.25F, -4}},
                 0xC2150000U, 0x4394099AU},
    // The other line runs east-west with slope -0: z is its own z.
    CrossingCase{"north_south_meets_east_west", {{5, 0}, {5, 9}}, {{0, 3}, {1, 3}},
                 0x40A00000U, 0x40400000U},

    // No single crossing.
    CrossingCase{"parallel", {{0, 0}, {1, 1}}, {{0, 5}, {1, 6}}, plusInf, plusInf},
    CrossingCase{"parallel_east_west", {{0, 0}, {1, 0}}, {{0, 5}, {1, 5}}, plusInf, anyNaN},
    CrossingCase{"same_line", {{0, 0}, {1, 1}}, {{2, 2}, {3, 3}}, anyNaN, anyNaN},
    CrossingCase{"both_north_south", {{0, 0}, {0, 5}}, {{10, 0}, {10, 3}}, anyNaN, anyNaN},
    CrossingCase{"first_spots_coincide", {{3, 4}, {3, 4}}, {{10, 0}, {9, 1}}, anyNaN, anyNaN},
    CrossingCase{"second_spots_coincide", {{0, 0}, {0, 5}}, {{7, 7}, {7, 7}}, anyNaN, anyNaN},
    // Crossing near x = 9e39, beyond float range.
    CrossingCase{"beyond_float_range", {{0, 0}, {1, 0}}, {{0, 3e38F}, {3e38F, 2.9e38F}},
                 plusInf, anyNaN}
));
// clang-format on

}  // namespace
