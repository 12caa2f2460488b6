// Extended against the hardware's own 64-bit-significand arithmetic, where
// long double is that format (x86): every operation and the whole crossing,
// bit for bit, on random inputs from a fixed seed. Elsewhere it is skipped.
//
// EYELINE_CROSSINGS sets how many random crossings to compare (default one
// million); the operations run as many random operand pairs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "bits.hpp"
#include "crossing.hpp"
#include "extended.hpp"
#include "random_inputs.hpp"

namespace {

using eyeline::Extended;
using eyeline::GroundPoint;
using eyeline::Observation;
using eyeline::detail::crossSightLines;
using eyeline::test_bits::applyOperation;
using eyeline::test_bits::describe;
using eyeline::test_bits::sameBits;
using eyeline::test_bits::toHardware;
using eyeline::test_inputs::Source;

constexpr bool hardwareHas64BitSignificand = std::numeric_limits<long double>::digits == 64;

std::uint64_t countFromEnvironment() {
    const char* text = std::getenv("EYELINE_CROSSINGS");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : 1'000'000U;
}

// toHardware's inverse, exact where long double has a 64-bit significand
// and x87's exponent range.
Extended fromHardware(long double v) {
    const bool sign = std::signbit(v);
    if (std::isnan(v)) {
        return Extended::fromFields(sign, Extended::maxExponentField, 0xC000000000000000U);
    }
    if (std::isinf(v)) {
        return Extended::fromFields(sign, Extended::maxExponentField, Extended::integerBit);
    }
    if (v == 0.0L) {
        return Extended::fromFields(sign, 0, 0);
    }
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(v), &exponent);  // [0.5, 1)
    int field = exponent - 1 + Extended::exponentBias;
    int scale = 64;
    if (field <= 0) {  // subnormal: the integer bit moves down
        scale += field - 1;
        field = 0;
    }
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, scale));
    return Extended::fromFields(sign, static_cast<std::uint16_t>(field), significand);
}

// The operation in the hardware's long double, on the same values.
Extended hardwareApply(char operation, Extended a, Extended b) {
    return fromHardware(applyOperation(operation, toHardware(a), toHardware(b)));
}

// Exponent fields at the edges: subnormals (0), the smallest normals,
// around the bias, where sums need a sticky bit (63 to 65 below the bias),
// where products and quotients underflow or overflow, and the largest.
constexpr std::uint16_t boundaryFields[] = {0,      1,      2,      0x1FFF, 0x2000, 0x2001,
                                            0x3FBE, 0x3FBF, 0x3FC0, 0x3FFE, 0x3FFF, 0x4000,
                                            0x5FFE, 0x5FFF, 0x6000, 0x7FFD, 0x7FFE};

// Significands with the integer bit set; subnormals take them without it.
constexpr std::uint64_t boundarySignificands[] = {
    0x8000000000000000U,                                            // integer bit only
    0xFFFFFFFFFFFFFFFFU,                                            // all ones
    0xAAAAAAAAAAAAAAAAU, 0xD555555555555555U,                       // alternating bits
    0x8000000000000001U, 0x8000000080000000U, 0xC000000000000000U,  // single bits
    0xFFFFFFFF00000000U, 0xFFFFFF0000000000U,  // runs at the top (24: a float's width)
    0x80000000FFFFFFFFU, 0x800000FFFFFFFFFFU,  // runs at the bottom (40: below a float)
    0x8000008000000000U, 0x8000018000000000U,  // a float's rounding ties, even and odd
    0xC90FDAA22168C234U, 0xADF85458A2BB4A9AU, 0x9E3779B97F4A7C15U,  // fixed random ones
};

std::vector<Extended> boundaryOperands() {
    std::vector<Extended> operands;
    for (const bool sign : {false, true}) {
        for (const std::uint16_t field : boundaryFields) {
            for (const std::uint64_t significand : boundarySignificands) {
                const std::uint64_t canonical =
                    field == 0 ? significand & ~Extended::integerBit : significand;
                operands.push_back(Extended::fromFields(sign, field, canonical));
            }
        }
        operands.push_back(Extended::fromFields(sign, Extended::maxExponentField,
                                                Extended::integerBit));  // infinity
    }
    operands.push_back(Extended::fromFields(false, Extended::maxExponentField,
                                            0xC000000000000000U));  // NaN
    return operands;
}

// The float with exponent e (or subnormal floats, whose last kept bit lies
// lower) keeps the significand's top bits down to bit 40, or fewer: values
// whose dropped bits are exactly half, just below and just above, from an
// even and from an odd last kept bit; and those around the largest float
// and the smallest normal one.
std::vector<Extended> floatRoundingBoundaries() {
    std::vector<Extended> values;
    const auto add = [&values](std::int32_t exponent, std::uint64_t significand) {
        for (const bool sign : {false, true}) {
            values.push_back(Extended::fromFields(
                sign, static_cast<std::uint16_t>(exponent + Extended::exponentBias), significand));
        }
    };
    // Float exponents from the smallest subnormal's to past the largest.
    for (std::int32_t exponent = -149; exponent <= 129; ++exponent) {
        // Bits the float drops: 40 for a normal float, up to 63 below 2^-126.
        const std::int32_t dropped = exponent >= -126 ? 40 : 40 - 126 - exponent;
        const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
        const std::uint64_t keptMask = ~std::uint64_t{0} << dropped;
        for (const std::uint64_t kept :
             {Extended::integerBit & keptMask,
              (Extended::integerBit | (~std::uint64_t{0} >> 1)) & keptMask,
              (Extended::integerBit | (std::uint64_t{1} << 50)) & keptMask}) {
            for (const std::uint64_t below :
                 {half, half - 1, half + 1, std::uint64_t{0}, half * 2 - 1}) {
                add(exponent, (kept | Extended::integerBit) + below);
            }
        }
    }
    // Below the smallest subnormal: 2^-150 is the tie between 0 and it.
    for (const std::uint64_t significand :
         {Extended::integerBit, Extended::integerBit + 1, ~std::uint64_t{0}}) {
        add(-150, significand);
        add(-151, significand);
    }
    return values;
}

class AgainstHardware : public testing::Test {
  protected:
    void SetUp() override {
        if (!hardwareHas64BitSignificand) {
            GTEST_SKIP() << "long double has " << std::numeric_limits<long double>::digits
                         << " significand bits here, not 64: nothing to compare with";
        }
    }
};

// Each of + - * / on a and b, in Extended and in hardware; each result also
// converted to float. Reports and counts the mismatches.
int compareOperations(Extended a, Extended b) {
    int failures = 0;
    for (const char operation : {'+', '-', '*', '/'}) {
        const Extended soft = applyOperation(operation, a, b);
        const Extended hard = hardwareApply(operation, a, b);
        const auto softFloat = static_cast<float>(soft);
        const auto hardFloat = static_cast<float>(toHardware(hard));
        if (!sameBits(soft, hard) || !sameBits(softFloat, hardFloat)) {
            ++failures;
            ADD_FAILURE() << describe(a) << ' ' << operation << ' ' << describe(b) << ": got "
                          << describe(soft) << " (float " << softFloat << "), hardware "
                          << describe(hard) << " (float " << hardFloat << ")";
        }
    }
    return failures;
}

TEST_F(AgainstHardware, Operations) {
    Source source;
    const std::uint64_t pairs = countFromEnvironment();
    std::uint64_t failures = 0;
    for (std::uint64_t i = 0; i < pairs && failures < 10; ++i) {
        const Extended a = source.operand();
        const Extended b = source.partnerOf(a);
        ASSERT_TRUE(sameBits(fromHardware(toHardware(a)), a)) << describe(a);
        failures += static_cast<std::uint64_t>(compareOperations(a, b));
        const float f = source.floatFromBits();
        EXPECT_TRUE(sameBits(Extended(f), fromHardware(static_cast<long double>(f)))) << f;
    }
}

// Every pair of boundaryOperands() through all four operations.
TEST_F(AgainstHardware, BoundaryOperations) {
    const std::vector<Extended> operands = boundaryOperands();
    int failures = 0;
    for (const Extended a : operands) {
        for (const Extended b : operands) {
            failures += compareOperations(a, b);
            ASSERT_LT(failures, 10) << "stopping after 10 mismatches";
        }
    }
    std::printf("compared %zu boundary operand pairs\n", operands.size() * operands.size());
}

// Conversions to float where their rounding is decided: at and beside every
// tie, for floats normal and subnormal, into the smallest normal float, and
// around the largest float, where rounding up goes to infinity.
TEST_F(AgainstHardware, FloatRoundingBoundaries) {
    int failures = 0;
    for (const Extended v : floatRoundingBoundaries()) {
        const auto soft = static_cast<float>(v);
        const auto hard = static_cast<float>(toHardware(v));
        if (!sameBits(soft, hard)) {
            ++failures;
            ADD_FAILURE() << describe(v) << ": got " << soft << ", hardware " << hard;
        }
        ASSERT_LT(failures, 10) << "stopping after 10 mismatches";
    }
}

TEST_F(AgainstHardware, Crossings) {
    Source source;
    const std::uint64_t crossings = countFromEnvironment();
    std::uint64_t failures = 0;
    for (std::uint64_t i = 0; i < crossings && failures < 10; ++i) {
        const Observation first = source.observation();
        const Observation second = source.observation();
        const GroundPoint soft = crossSightLines<Extended>(first, second);
        const GroundPoint hard = crossSightLines<long double>(first, second);
        if (!sameBits(soft.x, hard.x) || !sameBits(soft.z, hard.z)) {
            ++failures;
            ADD_FAILURE() << "crossing " << i << ": got (" << soft.x << ", " << soft.z
                          << "), hardware (" << hard.x << ", " << hard.z << ")";
        }
    }
    RecordProperty("crossings", std::to_string(crossings));
    std::printf("compared %llu crossings\n", static_cast<unsigned long long>(crossings));
}

}  // namespace
