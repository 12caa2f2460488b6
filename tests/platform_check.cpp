// Same bits on every platform: runs a fixed series of random operations and
// crossings and compares a digest of all their result bits with the one
// committed here, which the comparison with x86 hardware vouches for.
// Deliberately free of test frameworks, so that any C++17 compiler and its
// emulator can run it.

#include <cstdint>
#include <cstdio>

#include "bits.hpp"
#include "extended.hpp"
#include "random_inputs.hpp"
#include "sight_lines.hpp"

namespace {

using eyeline::Extended;
using eyeline::test_inputs::Source;

constexpr std::uint64_t count = 1'000'000;
constexpr std::uint64_t expectedOperations = 0x767F06D855D04C6FU;
constexpr std::uint64_t expectedCrossings = 0xF3708E736F5EB69CU;

// FNV-1a, 64 bits.
class Digest {
  public:
    void add(std::uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            state_ = (state_ ^ ((value >> (8 * i)) & 0xFFU)) * 0x100000001B3U;
        }
    }
    void add(Extended v) {
        add(v.sign() ? 1U : 0U, 1);
        add(v.exponentField(), 2);
        add(v.significand(), 8);
    }
    void add(float v) { add(eyeline::test_bits::bitsOf(v), 4); }
    std::uint64_t value() const { return state_; }

  private:
    std::uint64_t state_ = 0xCBF29CE484222325U;
};

std::uint64_t operationsDigest() {
    Source source;
    Digest digest;
    for (std::uint64_t i = 0; i < count; ++i) {
        const Extended a = source.operand();
        const Extended b = source.partnerOf(a);
        for (const Extended result : {a + b, a - b, a * b, a / b}) {
            digest.add(result);
            digest.add(static_cast<float>(result));
        }
    }
    return digest.value();
}

std::uint64_t crossingsDigest() {
    Source source;
    Digest digest;
    for (std::uint64_t i = 0; i < count; ++i) {
        const eyeline::Observation first = source.observation();
        const eyeline::Observation second = source.observation();
        const eyeline::GroundPoint p = eyeline::intersectSightLines(first, second);
        digest.add(p.x);
        digest.add(p.z);
    }
    return digest.value();
}

bool check(const char* what, std::uint64_t actual, std::uint64_t expected) {
    const bool same = actual == expected;
    std::printf("%s: digest 0x%016llX, %s\n", what, static_cast<unsigned long long>(actual),
                same ? "as expected" : "DIFFERS from the expected one");
    return same;
}

}  // namespace

int main() {
    std::printf("comparing %llu operations and %llu crossings\n",
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(count));
    const bool operationsSame = check("operations", operationsDigest(), expectedOperations);
    const bool crossingsSame = check("crossings", crossingsDigest(), expectedCrossings);
    return operationsSame && crossingsSame ? 0 : 1;
}
