// Extended's rounding and special values, case by case. Operands and
// expected results are written as their fields (sign, exponent field,
// significand); the expected values were worked out by hand from the binary
// expansions noted beside them.

#include "extended.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "bits.hpp"

namespace {

using eyeline::Extended;
using eyeline::test_bits::applyOperation;
using eyeline::test_bits::bitsOf;
using eyeline::test_bits::describe;
using eyeline::test_bits::floatFromBits;
using eyeline::test_bits::sameBits;

constexpr bool pos = false;
constexpr bool neg = true;
constexpr std::uint64_t one = 0x8000000000000000U;  // 1.0 at exponent field 0x3FFF

constexpr Extended f(bool sign, std::uint16_t field, std::uint64_t significand) {
    return Extended::fromFields(sign, field, significand);
}

constexpr Extended nan = f(pos, 0x7FFF, 0xC000000000000000U);
constexpr Extended inf = f(pos, 0x7FFF, one);
constexpr Extended minusInf = f(neg, 0x7FFF, one);
constexpr Extended zero = f(pos, 0, 0);
constexpr Extended minusZero = f(neg, 0, 0);

// NaN matches any NaN; everything else must match field for field.
testing::AssertionResult sameValue(Extended actual, Extended expected) {
    if (sameBits(actual, expected)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "got " << describe(actual) << ", want " << describe(expected);
}

struct OperationCase {
    const char* name;
    char operation;
    Extended a;
    Extended b;
    Extended expected;
};

std::ostream& operator<<(std::ostream& os, const OperationCase& c) { return os << c.name; }

class Operation : public testing::TestWithParam<OperationCase> {};

TEST_P(Operation, RoundsAsIeee754Says) {
    const OperationCase& c = GetParam();
    EXPECT_TRUE(sameValue(applyOperation(c.operation, c.a, c.b), c.expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Operation, testing::Values(
    // 1 + 2^-64: exactly half an ulp of 1, ties to the even 1.
    OperationCase{"add_tie_to_even_down", '+', f(pos, 0x3FFF, one), f(pos, 0x3FBF, one), f(pos, 0x3FFF, one)},
    // (1 + 2^-63) + 2^-64: a tie from an odd significand goes up.
    OperationCase{"add_tie_to_even_up", '+', f(pos, 0x3FFF, one + 1), f(pos, 0x3FBF, one), f(pos, 0x3FFF, one + 2)},
    // 1 + 2^-64 (1 + 2^-63): just above the tie.
    OperationCase{"add_above_tie", '+', f(pos, 0x3FFF, one), f(pos, 0x3FBF, one + 1), f(pos, 0x3FFF, one + 1)},
    // (2 - 2^-63) + 2^-64 rounds up into 2.
    OperationCase{"add_carry_to_next_power", '+', f(pos, 0x3FFF, ~0ULL), f(pos, 0x3FBF, one), f(pos, 0x4000, one)},
    // (1 + 2^-63) - 1 = 2^-63, and 1 - (1 - 2^-64) = 2^-64: exact cancellation.
    OperationCase{"sub_cancellation", '-', f(pos, 0x3FFF, one + 1), f(pos, 0x3FFF, one), f(pos, 0x3FC0, one)},
    OperationCase{"sub_cancellation_across_exponents", '-', f(pos, 0x3FFF, one), f(pos, 0x3FFE, ~0ULL), f(pos, 0x3FBF, one)},
    // 1 - (15/16 + 2^-64) = 2^-4 - 2^-64: four bits cancel, and the lowest
    // bit of the result comes from below the top 64 bits of the aligned sum.
    // 2^(64 - 16383) - (2^(64 - 16383) - 2^(-16383)) = 2^-16383: a cancellation
    // that leaves the normal range.
    OperationCase{"sub_cancellation_to_subnormal", '-', f(pos, 0x0040, one), f(pos, 0x003F, ~0ULL), f(pos, 0x0000, one >> 1)},
    OperationCase{"sub_cancellation_keeps_the_low_bits", '-', f(pos, 0x3FFF, one), f(pos, 0x3FFE, 0xF000000000000001U), f(pos, 0x3FFA, 0xFFFFFFFFFFFFFFF0U)},
    // 1 - 2^-65 (1 + 2^-63): just below the tie between 1 - 2^-64 and 1.
    OperationCase{"sub_sticky_below_tie", '-', f(pos, 0x3FFF, one), f(pos, 0x3FBE, one + 1), f(pos, 0x3FFE, ~0ULL)},
    // 1 - 2^-130 stays 1.
    OperationCase{"sub_far_smaller", '-', f(pos, 0x3FFF, one), f(pos, 0x3F7D, one), f(pos, 0x3FFF, one)},
    OperationCase{"sub_same_is_plus_zero", '-', f(neg, 0x3FFF, 0xC000000000000000U), f(neg, 0x3FFF, 0xC000000000000000U), zero},
    OperationCase{"add_opposites_is_plus_zero", '+', f(neg, 0x4005, one + 7), f(pos, 0x4005, one + 7), zero},
    OperationCase{"add_minus_zeros", '+', minusZero, minusZero, minusZero},
    OperationCase{"add_mixed_zeros", '+', minusZero, zero, zero},
    OperationCase{"sub_zero_from_minus_zero", '-', minusZero, zero, minusZero},
    OperationCase{"add_zero_keeps_value", '+', zero, f(neg, 0x4001, one), f(neg, 0x4001, one)},
    OperationCase{"add_infinities", '+', inf, inf, inf},
    OperationCase{"sub_infinities_is_nan", '-', inf, inf, nan},
    OperationCase{"sub_from_infinity", '-', f(pos, 0x3FFF, one), inf, minusInf},
    OperationCase{"add_nan", '+', nan, f(pos, 0x3FFF, one), nan},
    OperationCase{"sub_nan", '-', f(pos, 0x3FFF, one), nan, nan},

    // (1 + 2^-63)^2 = 1 + 2^-62 + 2^-126.
    OperationCase{"mul_small_excess", '*', f(pos, 0x3FFF, one + 1), f(pos, 0x3FFF, one + 1), f(pos, 0x3FFF, one + 2)},
    // (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64: a tie, to the even 1 + 2^-31.
    OperationCase{"mul_tie_to_even_down", '*', f(pos, 0x3FFF, one + (1ULL << 31)), f(pos, 0x3FFF, one + (1ULL << 31)), f(pos, 0x3FFF, one + (1ULL << 32))},
    // (1 + 2^-63) * 1.5 = 1.5 + 2^-63 + 2^-64: a tie from odd, up.
    OperationCase{"mul_tie_to_even_up", '*', f(pos, 0x3FFF, one + 1), f(pos, 0x3FFF, 0xC000000000000000U), f(pos, 0x3FFF, 0xC000000000000002U)},
    // (2 - 2^-63)^2 = 4 - 2^-61 + 2^-126.
    OperationCase{"mul_product_near_four", '*', f(pos, 0x3FFF, ~0ULL), f(pos, 0x3FFF, ~0ULL), f(pos, 0x4000, ~1ULL)},
    OperationCase{"mul_signs", '*', f(neg, 0x4000, one), f(neg, 0x4000, 0xC000000000000000U), f(pos, 0x4001, 0xC000000000000000U)},
    OperationCase{"mul_minus_zero", '*', minusZero, f(pos, 0x4001, 0xA000000000000000U), minusZero},
    OperationCase{"mul_zero_by_infinity_is_nan", '*', zero, minusInf, nan},
    OperationCase{"mul_infinity_sign", '*', minusInf, f(pos, 0x4000, one), minusInf},
    OperationCase{"mul_nan", '*', f(pos, 0x4000, one), nan, nan},
    // (2 - 2^-63) 2^16383, the largest finite value, times 2.
    OperationCase{"mul_overflow", '*', f(neg, 0x7FFE, ~0ULL), f(pos, 0x4000, one), minusInf},
    // Largest finite plus half its ulp: a tie from odd rounds up, past the range.
    OperationCase{"add_rounds_to_overflow", '+', f(pos, 0x7FFE, ~0ULL), f(pos, 0x7FBE, one), inf},

    // Smallest normal 2^-16382 halved: exactly subnormal.
    OperationCase{"div_to_subnormal", '/', f(pos, 0x0001, one), f(pos, 0x4000, one), f(pos, 0x0000, one >> 1)},
    // Smallest subnormal halved: a tie, to the even 0.
    OperationCase{"div_underflow_tie_to_zero", '/', f(neg, 0x0000, 1), f(pos, 0x4000, one), minusZero},
    // Smallest subnormal times 1.5: a tie between 1 and 2 units, to 2.
    OperationCase{"mul_subnormal_tie", '*', f(pos, 0x0000, 1), f(pos, 0x3FFF, 0xC000000000000000U), f(pos, 0x0000, 2)},
    // Largest subnormal times (1 + 2^-63) rounds up to the smallest normal.
    OperationCase{"mul_subnormal_to_normal", '*', f(pos, 0x0000, ~0ULL >> 1), f(pos, 0x3FFF, one + 1), f(pos, 0x0001, one)},
    OperationCase{"add_subnormals", '+', f(pos, 0x0000, 3), f(neg, 0x0000, 5), f(neg, 0x0000, 2)},

    // 1/3 = 0.010101...: 64 bits 0xAAAA...AAAA then 1010..., so up.
    OperationCase{"div_one_third", '/', f(pos, 0x3FFF, one), f(pos, 0x4000, 0xC000000000000000U), f(pos, 0x3FFD, 0xAAAAAAAAAAAAAAABU)},
    OperationCase{"div_two_thirds", '/', f(neg, 0x4000, one), f(pos, 0x4000, 0xC000000000000000U), f(neg, 0x3FFE, 0xAAAAAAAAAAAAAAABU)},
    // 10 / 5 = 2 exactly.
    OperationCase{"div_exact", '/', f(pos, 0x4002, 0xA000000000000000U), f(pos, 0x4001, 0xA000000000000000U), f(pos, 0x3FFF + 1, one)},
    // (1 - 2^-64) / (1 - 2^-63) = 1 + 2^-64 + ...: just above the tie, up.
    OperationCase{"div_just_above_tie", '/', f(pos, 0x3FFE, ~0ULL), f(pos, 0x3FFE, ~1ULL), f(pos, 0x3FFF, one + 1)},
    // The first quotient digit, 0xDC29C0EC, with almost nothing over: an
    // estimate from the operands' top bits lies just below the whole number.
    OperationCase{"div_digit_on_a_boundary", '/', f(pos, 0x3FFF, 0x83D9D7CB8180AF82U), f(pos, 0x3FFF, 0x99501A1980000000U), f(pos, 0x3FFE, 0xDC29C0EC00000000U)},
    OperationCase{"div_by_zero", '/', f(pos, 0x4000, one), zero, inf},
    OperationCase{"div_by_minus_zero", '/', f(pos, 0x4000, one), minusZero, minusInf},
    OperationCase{"div_zero_by_zero_is_nan", '/', zero, minusZero, nan},
    OperationCase{"div_infinities_is_nan", '/', inf, minusInf, nan},
    OperationCase{"div_by_infinity", '/', f(neg, 0x4000, one), inf, minusZero},
    OperationCase{"div_zero", '/', zero, f(neg, 0x4000, one), minusZero},
    OperationCase{"div_nan", '/', nan, zero, nan}
));
// clang-format on

struct FloatCase {
    const char* name;
    Extended value;
    std::uint32_t floatBits;
};

std::ostream& operator<<(std::ostream& os, const FloatCase& c) { return os << c.name; }

class ToFloat : public testing::TestWithParam<FloatCase> {};

TEST_P(ToFloat, RoundsOnce) {
    const FloatCase& c = GetParam();
    const auto result = static_cast<float>(c.value);
    EXPECT_EQ(bitsOf(result), c.floatBits) << std::hex << "got 0x" << bitsOf(result);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ToFloat, testing::Values(
    FloatCase{"one", f(pos, 0x3FFF, one), 0x3F800000U},
    // 1 + 2^-24: a tie, to the even 1.
    FloatCase{"tie_to_even_down", f(pos, 0x3FFF, 0x8000008000000000U), 0x3F800000U},
    // 1 + 2^-24 + 2^-63: the lowest of the 64 bits breaks the tie.
    FloatCase{"above_tie_by_last_bit", f(pos, 0x3FFF, 0x8000008000000001U), 0x3F800001U},
    // 1 + 3 * 2^-24: a tie from odd, up.
    FloatCase{"tie_to_even_up", f(neg, 0x3FFF, 0x8000018000000000U), 0xBF800002U},
    // 2 - 2^-25 rounds up into 2.
    FloatCase{"carry_to_next_power", f(pos, 0x3FFF, 0xFFFFFF8000000000U), 0x40000000U},
    // Largest float plus half its ulp: a tie from odd, so infinity.
    FloatCase{"overflow_at_tie", f(pos, 0x407E, 0xFFFFFF8000000000U), 0x7F800000U},
    FloatCase{"largest_below_tie", f(pos, 0x407E, 0xFFFFFF7FFFFFFFFFU), 0x7F7FFFFFU},
    FloatCase{"overflow_far", f(neg, 0x5000, one), 0xFF800000U},
    // 2^-149, the smallest subnormal float.
    FloatCase{"smallest_subnormal", f(pos, 0x3F6A, one), 0x00000001U},
    // 2^-150: a tie, to the even 0.
    FloatCase{"half_smallest_to_zero", f(neg, 0x3F69, one), 0x80000000U},
    FloatCase{"above_half_smallest", f(pos, 0x3F69, one + 1), 0x00000001U},
    // 3 * 2^-150: a tie between 1 and 2 units, to 2.
    FloatCase{"subnormal_tie_to_even", f(pos, 0x3F6A, 0xC000000000000000U), 0x00000002U},
    // 2^-126 - 2^-150: a tie from odd, up to the smallest normal.
    FloatCase{"subnormal_to_normal", f(pos, 0x3F80, 0xFFFFFF0000000000U), 0x00800000U},
    FloatCase{"far_below_range", f(pos, 0x3E00, one), 0x00000000U},
    FloatCase{"extended_subnormal", f(neg, 0x0000, 1), 0x80000000U},
    FloatCase{"minus_zero", minusZero, 0x80000000U},
    FloatCase{"infinity", minusInf, 0xFF800000U}
));
// clang-format on

TEST(ToFloat, KeepsNaN) { EXPECT_TRUE(std::isnan(static_cast<float>(nan))); }

TEST(FromFloat, IsExact) {
    struct Case {
        std::uint32_t floatBits;
        Extended expected;
    };
    // clang-format off
    const Case cases[] = {
        {0x3F800000U, f(pos, 0x3FFF, one)},
        {0xC0490FDBU, f(neg, 0x4000, 0xC90FDB0000000000U)},   // -3.14159274
        {0x7F7FFFFFU, f(pos, 0x407E, 0xFFFFFF0000000000U)},   // largest float
        {0x00800000U, f(pos, 0x3F81, one)},                   // 2^-126
        {0x00000001U, f(pos, 0x3F6A, one)},                   // 2^-149
        {0x80400000U, f(neg, 0x3F80, one)},                   // -2^-127, subnormal
        {0x00000003U, f(pos, 0x3F6B, 0xC000000000000000U)},   // 3 * 2^-149
        {0x80000000U, minusZero},
        {0x7F800000U, inf},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_TRUE(sameValue(Extended(floatFromBits(c.floatBits)), c.expected))
            << std::hex << "float 0x" << c.floatBits;
    }
    EXPECT_TRUE(Extended(std::numeric_limits<float>::quiet_NaN()).isNaN());
}

}  // namespace
