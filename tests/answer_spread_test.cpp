// How far off an answer may be: the ranges that entries stand for, the
// spread checked against simulated worlds, and locations behind a throw.

#include "answer_spread.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "coordinate_text.hpp"
#include "sight_lines.hpp"

namespace {

using eyeline::AnswerSpread;
using eyeline::CoordinateRange;
using eyeline::GroundPoint;
using eyeline::Observation;
using eyeline::ObservationRanges;
using eyeline::Reading;

// An entry as the player typed it, read as eyeline reads it.
struct Entry {
    float value;
    CoordinateRange range;
};

std::optional<Entry> readEntry(const std::string& text, Reading reading) {
    const auto value = eyeline::readCoordinate(text);
    const auto precision = eyeline::readPrecision(text);
    if (!value || !precision) {
        return std::nullopt;
    }
    return Entry{*value, eyeline::rangeOf(*value, *precision, reading)};
}

TEST(EntryRange, FollowsWhatTheTextSays) {
    struct {
        const char* text;
        Reading reading;
        double low;
        double high;
    } const cases[] = {
        // Whole numbers are blocks, whichever point they give.
        {"110", Reading::landedAt, 110, 111},
        {"110", Reading::thrownFrom, 110, 111},
        {"-5", Reading::landedAt, -5, -4},
        {"+7", Reading::thrownFrom, 7, 8},
        {"-0", Reading::landedAt, 0, 1},
        // Any other landed-at entry is still a block read: half a block each way.
        {"110.5", Reading::landedAt, 110, 111},
        {"1.1e2", Reading::landedAt, 109.5, 110.5},
        {"100.", Reading::landedAt, 99.5, 100.5},
        {"-0.001", Reading::landedAt, -0.501, 0.499},
        // Any other thrown-from entry: half its last digit each way.
        {"100.523", Reading::thrownFrom, 100.5225, 100.5235},
        {"-45.25", Reading::thrownFrom, -45.255, -45.245},
        {"1.5e2", Reading::thrownFrom, 145, 155},
        {"1e2", Reading::thrownFrom, 50, 150},
        {"25E-1", Reading::thrownFrom, 2.45, 2.55},
        {".5", Reading::thrownFrom, 0.45, 0.55},
        {"100.", Reading::thrownFrom, 99.5, 100.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto entry = readEntry(c.text, c.reading);
        ASSERT_TRUE(entry.has_value());
        // The range centres on the float read, within 1e-5 of the text.
        EXPECT_NEAR(entry->range.low, c.low, 1e-5);
        EXPECT_NEAR(entry->range.high, c.high, 1e-5);
    }
}

TEST(EntryRange, RefusedEntriesStateNoPrecision) {
    for (const char* text : {"", "100abc", "1e39", "inf", "1e", "0x10"}) {
        EXPECT_FALSE(eyeline::readPrecision(text).has_value()) << text;
    }
    EXPECT_EQ(eyeline::readPrecision("1e0000000000000000000000002")->lastDigit, 100.0);
    EXPECT_EQ(eyeline::readPrecision("1.000")->lastDigit, 0.001);
}

// Eight entries, in the console's order, to ranges and the shown location.
struct Throws {
    Observation first;
    Observation second;
    ObservationRanges firstRanges;
    ObservationRanges secondRanges;
};

Throws readThrows(const std::array<std::string, 8>& texts) {
    std::array<Entry, 8> e{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Reading reading = (i / 2) % 2 == 0 ? Reading::thrownFrom : Reading::landedAt;
        e.at(i) = readEntry(texts.at(i), reading).value();
    }
    return {{{e[0].value, e[1].value}, {e[2].value, e[3].value}},
            {{e[4].value, e[5].value}, {e[6].value, e[7].value}},
            {e[0].range, e[1].range, e[2].range, e[3].range},
            {e[4].range, e[5].range, e[6].range, e[7].range}};
}

AnswerSpread spreadOf(const Throws& t) {
    const GroundPoint shown = eyeline::intersectSightLines(t.first, t.second);
    return eyeline::spreadOf(t.firstRanges, t.secondRanges, shown);
}

TEST(Spread, OfTheWorkedExample) {
    const AnswerSpread spread =
        spreadOf(readThrows({"100", "200", "110", "193", "900", "400", "905", "389"}));
    ASSERT_TRUE(spread.nineInTen.has_value());
    EXPECT_EQ(*spread.nineInTen, 210.0);
    EXPECT_EQ(spread.notAheadShare, 0.0);
    EXPECT_EQ(spread.samples.size(), static_cast<std::size_t>(eyeline::spreadSamples));
    // Every draw is drawn again the same: the same spread a second time.
    EXPECT_EQ(
        spreadOf(readThrows({"100", "200", "110", "193", "900", "400", "905", "389"})).nineInTen,
        spread.nineInTen);
}

TEST(Spread, HasNoDistanceWhereNothingIsPinnedDown) {
    const Throws nearlyParallel = readThrows({"0", "0", "100", "1", "0", "50", "100", "52"});
    const AnswerSpread parallel = spreadOf(nearlyParallel);
    EXPECT_FALSE(parallel.nineInTen.has_value());
    EXPECT_GT(parallel.notAheadShare, 0.1);
    // No location at all: nothing to measure from.
    const Throws worked = readThrows({"100", "200", "110", "193", "900", "400", "905", "389"});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const AnswerSpread unlocated =
        eyeline::spreadOf(worked.firstRanges, worked.secondRanges, {nan, 0.0F});
    EXPECT_FALSE(unlocated.nineInTen.has_value());
    EXPECT_EQ(unlocated.notAheadShare, 1.0);
    EXPECT_TRUE(unlocated.samples.empty());
}

const double pi = std::acos(-1.0);

// A simulated world: a stronghold, two throwing spots, and where each eye
// hovered, 12 blocks from its thrower toward the stronghold.
class World {
  public:
    explicit World(std::mt19937_64& engine) : engine_(engine) {
        stronghold_ = {uniform(-20000, 20000), uniform(-20000, 20000)};
        const double bearing = uniform(-pi, pi);
        const double distance = uniform(300, 2000);
        from1_ = {stronghold_[0] + distance * std::cos(bearing),
                  stronghold_[1] + distance * std::sin(bearing)};
        // To the side of the first sight line, either way.
        const double side = uniform(150, 700) * (uniform(0, 1) < 0.5 ? -1.0 : 1.0);
        from2_ = {from1_[0] - side * std::sin(bearing), from1_[1] + side * std::cos(bearing)};
    }

    // The eight entries a player would type: the throwing spots with three
    // decimals, as the position display shows them, or as blocks; the
    // hover blocks always as blocks.
    std::array<std::string, 8> noted(bool spotsAsBlocks) const {
        std::array<std::string, 8> texts;
        const auto eye1 = eyeOf(from1_);
        const auto eye2 = eyeOf(from2_);
        const std::array<std::array<double, 2>, 4> points = {from1_, eye1, from2_, eye2};
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const double value = points.at(i / 2).at(i % 2);
            const bool block = i / 2 % 2 == 1 || spotsAsBlocks;
            texts.at(i) = block ? format("%.0f", std::floor(value)) : format("%.3f", value);
        }
        return texts;
    }

    double distanceTo(GroundPoint p) const {
        return std::hypot(double{p.x} - stronghold_[0], double{p.z} - stronghold_[1]);
    }

  private:
    double uniform(double low, double high) {
        return low + static_cast<double>(engine_() >> 11U) * 0x1.0p-53 * (high - low);
    }

    std::array<double, 2> eyeOf(std::array<double, 2> from) const {
        const double dx = stronghold_[0] - from[0];
        const double dz = stronghold_[1] - from[1];
        const double length = std::hypot(dx, dz);
        return {from[0] + 12 * dx / length, from[1] + 12 * dz / length};
    }

    static std::string format(const char* pattern, double value) {
        std::array<char, 64> text{};
        const int length = std::snprintf(text.data(), text.size(), pattern, value);
        return {text.data(), static_cast<std::size_t>(length)};
    }

    std::mt19937_64& engine_;
    std::array<double, 2> stronghold_{};
    std::array<double, 2> from1_{};
    std::array<double, 2> from2_{};
};

struct Coverage {
    int withDistance = 0;  // worlds whose throws pin the stronghold down
    int within = 0;        // of those, worlds whose stronghold lies within it
};

Coverage coverageOverWorlds(bool spotsAsBlocks) {
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same worlds every run
    std::mt19937_64 engine(20261212);
    Coverage coverage;
    for (int i = 0; i < 1000; ++i) {
        const World world(engine);
        const Throws throws = readThrows(world.noted(spotsAsBlocks));
        const GroundPoint shown = eyeline::intersectSightLines(throws.first, throws.second);
        if (!eyeline::isLocated(shown)) {
            continue;  // both lines noted due north-south, say: nothing to show
        }
        const AnswerSpread spread =
            eyeline::spreadOf(throws.firstRanges, throws.secondRanges, shown);
        if (spread.nineInTen) {
            ++coverage.withDistance;
            coverage.within += world.distanceTo(shown) <= *spread.nineInTen ? 1 : 0;
        }
    }
    return coverage;
}

// The test that matters: over many worlds, the stronghold lies within the
// 9-in-10 distance of the shown location 9 times in 10.
TEST(Spread, HoldsNineTimesInTenInSimulatedWorlds) {
    for (const bool spotsAsBlocks : {false, true}) {
        SCOPED_TRACE(spotsAsBlocks ? "throwing spots noted as blocks" : "with three decimals");
        const Coverage coverage = coverageOverWorlds(spotsAsBlocks);
        const double rate = static_cast<double>(coverage.within) / coverage.withDistance;
        std::printf("within the 9-in-10 distance: %d of %d worlds (%.1f%%)\n", coverage.within,
                    coverage.withDistance, 100 * rate);
        EXPECT_GE(coverage.withDistance, 900);
        EXPECT_GE(rate, 0.86);
        EXPECT_LE(rate, 0.94);
    }
}

TEST(Behind, IsTheSideOppositeTheEyesFlight) {
    // The first eye flies east along z = 0; the second along x = 10 or
    // x = -10, north or south, so the crossing is (10, 0) or (-10, 0).
    const Observation east{{0, 0}, {1, 0}};
    struct {
        const char* name;
        Observation second;
        bool behindFirst;
        bool behindSecond;
    } const cases[] = {
        {"ahead of both", {{10, 10}, {10, 9}}, false, false},
        {"behind the first", {{-10, 10}, {-10, 9}}, true, false},
        {"behind the second", {{10, -10}, {10, -11}}, false, true},
        {"behind both", {{-10, -10}, {-10, -11}}, true, true},
        {"at the first spot", {{0, 10}, {0, 9}}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GroundPoint location = eyeline::intersectSightLines(east, c.second);
        EXPECT_EQ(eyeline::liesBehind(location, east), c.behindFirst);
        EXPECT_EQ(eyeline::liesBehind(location, c.second), c.behindSecond);
    }
    const Observation first{{100, 200}, {110, 193}};
    const Observation second{{900, 400}, {905, 389}};
    const GroundPoint worked = eyeline::intersectSightLines(first, second);
    EXPECT_FALSE(eyeline::liesBehind(worked, first));
    EXPECT_FALSE(eyeline::liesBehind(worked, second));
}

}  // namespace
