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
using eyeline::test_inputs::Source;

constexpr bool hardwareHas64BitSignificand = std::numeric_limits<long double>::digits == 64;

std::uint64_t countFromEnvironment() {
    const char* text = std::getenv("EYELINE_CROSSINGS");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : 1'000'000U;
}

// Both conversions below are exact where long double has a 64-bit
// significand and x87's exponent range.
long double toHardware(Extended v) {
    const long double sign = v.sign() ? -1.0L : 1.0L;
    if (v.isNaN()) {
        return std::numeric_limits<long double>::quiet_NaN();
    }
    if (v.isInfinity()) {
        return sign * std::numeric_limits<long double>::infinity();
    }
    const int field = v.exponentField() == 0 ? 1 : v.exponentField();
    return sign * std::ldexp(static_cast<long double>(v.significand()),
                             field - Extended::exponentBias - 63);
}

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

class AgainstHardware : public testing::Test {
  protected:
    void SetUp() override {
        if (!hardwareHas64BitSignificand) {
            GTEST_SKIP() << "long double has " << std::numeric_limits<long double>::digits
                         << " significand bits here, not 64: nothing to compare with";
        }
    }
};

TEST_F(AgainstHardware, Operations) {
    Source source;
    const std::uint64_t pairs = countFromEnvironment();
    std::uint64_t failures = 0;
    for (std::uint64_t i = 0; i < pairs && failures < 10; ++i) {
        const Extended a = source.operand();
        const Extended b = source.partnerOf(a);
        ASSERT_TRUE(sameBits(fromHardware(toHardware(a)), a)) << describe(a);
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
        const float f = source.floatFromBits();
        EXPECT_TRUE(sameBits(Extended(f), fromHardware(static_cast<long double>(f)))) << f;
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
