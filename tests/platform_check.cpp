// Same bits on every platform: runs a fixed series of random operations and
// crossings and compares a digest of all their result bits with the one
// committed here, which the comparison with x86 hardware vouches for.
// Deliberately free of test frameworks, so that any C++17 compiler and its
// emulator can run it.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bits.hpp"
#include "entry_ranges.hpp"
#include "extended.hpp"
#include "hunt_answer.hpp"
#include "portable_math.hpp"
#include "random_inputs.hpp"
#include "sight_lines.hpp"

namespace {

using eyeline::Extended;
using eyeline::test_inputs::Source;

constexpr std::uint64_t count = 1'000'000;
constexpr std::uint64_t expectedOperations = 0x767F06D855D04C6FU;
constexpr std::uint64_t expectedCrossings = 0xF3708E736F5EB69CU;
constexpr std::uint64_t answerCount = 200;
constexpr std::uint64_t expectedAnswers = 0x0376DB5EAFC61DCBU;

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
    void add(const std::string& text) {
        for (const char c : text) {
            add(static_cast<unsigned char>(c), 1);
        }
        add(0U, 1);
    }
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

// "-1234.567" from thousandths, with no floating point to round.
std::string thousandthsText(std::int64_t thousandths) {
    const std::uint64_t magnitude = thousandths < 0 ? static_cast<std::uint64_t>(-thousandths)
                                                    : static_cast<std::uint64_t>(thousandths);
    std::string fraction = std::to_string(magnitude % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return (thousandths < 0 ? "-" : "") + std::to_string(magnitude / 1000) + "." + fraction;
}

// One throw at `target` (whole blocks) from a spot given in thousandths,
// typed as a player types it: the hover block 12 blocks out, or the facing
// toward the target to a whole degree and a tenth from `source`, with a
// pitch on the eye or none.
eyeline::ThrowEntries typedThrow(Source& source, std::int64_t targetX, std::int64_t targetZ) {
    const auto offset = [&source] {
        return static_cast<std::int64_t>(source.below(3'000'000)) - 1'500'000;
    };
    const std::int64_t spotX = targetX * 1000 + offset();
    const std::int64_t spotZ = targetZ * 1000 + offset();
    eyeline::ThrowEntries t;
    t.fields[0] = thousandthsText(spotX);
    t.fields[1] = thousandthsText(spotZ);
    const double east = static_cast<double>(targetX * 1000 - spotX) / 1000.0;
    const double south = static_cast<double>(targetZ * 1000 - spotZ) / 1000.0;
    const std::uint64_t kind = source.below(3);
    if (kind == 0) {
        const double length = storedDouble(std::sqrt(storedDouble(east * east + south * south)));
        const double eyeX = std::floor(
            storedDouble(static_cast<double>(spotX) / 1000.0 + storedDouble(12.0 * east / length)));
        const double eyeZ = std::floor(storedDouble(static_cast<double>(spotZ) / 1000.0 +
                                                    storedDouble(12.0 * south / length)));
        t.fields[2] = std::to_string(static_cast<std::int64_t>(eyeX));
        t.fields[3] = std::to_string(static_cast<std::int64_t>(eyeZ));
        return t;
    }
    const auto degrees =
        static_cast<std::int64_t>(std::floor(eyeline::portableAtan2Degrees(-east, south)));
    const std::int64_t tenths = degrees * 10 + static_cast<std::int64_t>(source.below(10));
    t.byFacing = true;
    t.facing = thousandthsText(tenths * 100);
    t.pitch = kind == 2 ? "-31.50" : "";
    return t;
}

// Hunts of two to six throws toward a chunk's block of either version,
// typed as a player types them, in each version setting, each aim given
// or none, with the rings' prior and without: every sentence
// the page shows, the chunks it lists in order, the throws it names, and
// its next spot to a thousandth of a block.
std::uint64_t answersDigest() {
    Source source;
    Digest digest;
    constexpr eyeline::GameVersion versions[] = {eyeline::GameVersion::notSure,
                                                 eyeline::GameVersion::before119,
                                                 eyeline::GameVersion::from119};
    const std::optional<double> aims[] = {std::nullopt, 0.3, 0.1, 0.03, 0.01};
    for (std::uint64_t i = 0; i < answerCount; ++i) {
        const std::int64_t chunkX = static_cast<std::int64_t>(source.below(400)) - 200;
        const std::int64_t chunkZ = static_cast<std::int64_t>(source.below(400)) - 200;
        const std::int64_t middle = source.below(2) == 0 ? 0 : 8;
        eyeline::HuntEntries entries;
        entries.version = versions[source.below(3)];
        entries.aim = aims[source.below(5)];
        // A world placed otherwise one time in four: the flat prior too.
        entries.anywhere = source.below(4) == 0;
        const std::uint64_t throws = 2 + source.below(5);
        for (std::uint64_t t = 0; t < throws; ++t) {
            entries.throws.push_back(
                typedThrow(source, 16 * chunkX + middle, 16 * chunkZ + middle));
        }
        const eyeline::HuntAnswer a = eyeline::answerHunt(entries);
        digest.add(static_cast<std::uint64_t>(a.kind), 1);
        for (const eyeline::NamedText& named : eyeline::answerTextNames) {
            digest.add(a.say.*named.text);
        }
        digest.add(static_cast<std::uint64_t>(a.pin), 1);
        for (const eyeline::ChunkChance& c : a.chunks) {
            digest.add(static_cast<std::uint64_t>(c.chunk.x), 4);
            digest.add(static_cast<std::uint64_t>(c.chunk.z), 4);
        }
        digest.add(a.leftOut.value_or(99), 1);
        for (const std::size_t s : a.suspects) {
            digest.add(s, 1);
        }
        if (a.next) {
            digest.add(std::floor(a.next->x * 1000.0));
            digest.add(std::floor(a.next->z * 1000.0));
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
    const bool answersSame = check("answers", answersDigest(), expectedAnswers);
    return operationsSame && crossingsSame && answersSame ? 0 : 1;
}
