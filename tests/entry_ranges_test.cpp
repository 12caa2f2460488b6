// The ranges that entries stand for, and locations behind a throw.

#include "entry_ranges.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "coordinate_text.hpp"
#include "sight_lines.hpp"

namespace {

using eyeline::CoordinateRange;
using eyeline::GroundPoint;
using eyeline::Observation;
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
