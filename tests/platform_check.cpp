// Same bits on every platform: runs a fixed series of random operations and
// crossings and compares a digest of all their result bits with the one
// committed here, which the comparison with x86 hardware vouches for.
// Deliberately free of test frameworks, so that any C++17 compiler and its
// emulator can run it.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bits.hpp"
#include "entry_ranges.hpp"
#include "extended.hpp"
#include "pin_confirmation.hpp"
#include "portable_math.hpp"
#include "random_inputs.hpp"
#include "sight_lines.hpp"
#include "stronghold_estimate.hpp"

namespace {

using eyeline::Extended;
using eyeline::test_inputs::Source;

constexpr std::uint64_t count = 1'000'000;
constexpr std::uint64_t expectedOperations = 0x767F06D855D04C6FU;
constexpr std::uint64_t expectedCrossings = 0xF3708E736F5EB69CU;
constexpr std::uint64_t estimateCount = 100;
constexpr std::uint64_t expectedEstimates = 0xEFB9EA612888C54FU;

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
    void add(double v) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        add(bits, 8);
    }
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

// A double as stored: x87 may otherwise keep a sum's extra bits in a
// register.
double storedDouble(double value) {
    volatile double memory = value;
    return memory;
}

// A throw from `spot` (read to three decimals) at a stronghold at `target`:
// the ranges of its entries, the eye 12 blocks out over its block.
eyeline::ObservationRanges throwAt(double spotX, double spotZ, double targetX, double targetZ) {
    const double dx = storedDouble(targetX - spotX);
    const double dz = storedDouble(targetZ - spotZ);
    const double length = storedDouble(std::sqrt(storedDouble(dx * dx + dz * dz)));
    const double eyeX = std::floor(storedDouble(spotX + storedDouble(12.0 * dx / length)));
    const double eyeZ = std::floor(storedDouble(spotZ + storedDouble(12.0 * dz / length)));
    const auto spot = [](double v) {
        return eyeline::rangeOf(static_cast<float>(v), {false, 0.001},
                                eyeline::Reading::thrownFrom);
    };
    const auto block = [](double v) {
        return eyeline::rangeOf(static_cast<float>(v), {true, 1.0}, eyeline::Reading::landedAt);
    };
    return {spot(spotX), spot(spotZ), block(eyeX), block(eyeZ)};
}

// The same spot noted by a facing instead: toward the hover block's middle,
// to a whole degree (the portable atan2, which the check covers too), and
// `tenths` picks the tenth typed after it and the aim assumed.
eyeline::NotedThrow byFacing(const eyeline::NotedThrow& hover, std::uint64_t tenths) {
    const eyeline::ObservationRanges& r = hover.ranges;
    const double east = storedDouble(r.eyeX.low + 0.5 - (r.fromX.low + r.fromX.high) / 2.0);
    const double south = storedDouble(r.eyeZ.low + 0.5 - (r.fromZ.low + r.fromZ.high) / 2.0);
    const double degrees = std::floor(eyeline::portableAtan2Degrees(-east, south));
    const double facing = degrees + static_cast<double>(tenths % 10) / 10.0;
    return {r.fromX, r.fromZ, {facing, 0.05, tenths < 1800 ? 0.1 : 0.3}};
}

// Strongholds up to 20,000 blocks out, each seen from two, three and four
// spots up to 1,500 blocks from it, every other one noted by a facing:
// what the page would tell, to a thousandth of a block, with each throw's
// chance of being a slip and whether the pin holds.
std::uint64_t estimatesDigest() {
    Source source;
    Digest digest;
    const auto offset = [&source] {
        return static_cast<double>(source.below(3'000'000)) / 1000.0 - 1500.0;
    };
    for (std::uint64_t i = 0; i < estimateCount; ++i) {
        const double targetX = static_cast<double>(source.below(40'000)) - 20'000.0;
        const double targetZ = static_cast<double>(source.below(40'000)) - 20'000.0;
        std::vector<eyeline::NotedThrow> throws;
        for (int t = 0; t < 4; ++t) {
            // One statement each: the order of a call's arguments is unspecified.
            const double spotX = targetX + offset();
            const double spotZ = targetZ + offset();
            throws.emplace_back(throwAt(spotX, spotZ, targetX, targetZ));
            if (t % 2 == 1) {
                throws.back() = byFacing(throws.back(), source.below(3600));
            }
            if (throws.size() < 2) {
                continue;
            }
            const eyeline::StrongholdEstimate e = eyeline::estimateStronghold(throws);
            digest.add(static_cast<std::uint64_t>(e.kind), 1);
            digest.add(e.nineInTen);
            digest.add(std::floor(e.at.x * 1000.0));
            digest.add(std::floor(e.at.z * 1000.0));
            for (const double chance : e.slipChances) {
                digest.add(std::floor(chance * 1e6));
            }
            const eyeline::PinDecision pin = eyeline::decidePin(throws, e);
            digest.add(static_cast<std::uint64_t>(pin.verdict), 1);
        }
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
    const bool estimatesSame = check("estimates", estimatesDigest(), expectedEstimates);
    return operationsSame && crossingsSame && estimatesSame ? 0 : 1;
}
