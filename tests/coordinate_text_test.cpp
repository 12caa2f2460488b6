// Entries read as coordinates, checked by the exact bits of the float read,
// and locations written. The console and the browser page both rest on
// these rules, so each platform's build must give the same answers.

#include "coordinate_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "bits.hpp"

namespace {

using eyeline::GroundPoint;
using eyeline::readCoordinate;
using eyeline::test_bits::bitsOf;

struct EntryCase {
    std::string entry;
    bool accepted;
    std::uint32_t bits;  // of the value read, when accepted
};

std::ostream& operator<<(std::ostream& os, const EntryCase& c) {
    return os << '"' << c.entry.substr(0, 40) << (c.entry.size() > 40 ? "...\"" : "\"");
}

EntryCase accepted(std::string entry, std::uint32_t bits) { return {std::move(entry), true, bits}; }
EntryCase refused(std::string entry) { return {std::move(entry), false, 0}; }

class Entry : public testing::TestWithParam<EntryCase> {};

TEST_P(Entry, IsJudgedAndRead) {
    const EntryCase& c = GetParam();
    const auto value = readCoordinate(c.entry);
    ASSERT_EQ(value.has_value(), c.accepted);
    if (value) {
        EXPECT_EQ(bitsOf(*value), c.bits) << std::hex << "got 0x" << bitsOf(*value);
    }
}

// 16777217 = 2^24 + 1 lies halfway between two floats; any digit after it
// decides the rounding, however far along.
const std::string tieThenOne = "16777217." + std::string(990, '0') + "1";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Entry, testing::Values(
    accepted("100", 0x42C80000U),
    accepted("-45.5", 0xC2360000U),
    accepted("+100", 0x42C80000U),
    accepted("100.", 0x42C80000U),
    accepted(".5", 0x3F000000U),
    accepted("-.5", 0xBF000000U),
    accepted("-1.5e2", 0xC3160000U),
    accepted("1.E+2", 0x42C80000U),
    accepted("1e-2", 0x3C23D70AU),
    accepted("-0", 0x80000000U),
    accepted("0.1", 0x3DCCCCCDU),
    accepted(std::string(997, '0') + "100", 0x42C80000U),
    accepted("1e0000000000000000000000002", 0x42C80000U),
    // Rounding to nearest, ties to even, and the tie broken far along.
    accepted("16777217", 0x4B800000U),
    accepted("16777219", 0x4B800002U),
    accepted(tieThenOne, 0x4B800001U),
    // The float range's edges: the largest float, and below the smallest.
    accepted("3.4028235e38", 0x7F7FFFFFU),
    accepted("-3.4028235e38", 0xFF7FFFFFU),
    accepted("1.4e-45", 0x00000001U),
    accepted("1e-40", 0x000116C2U),
    accepted("1e-50", 0x00000000U),
    accepted("-1e-50", 0x80000000U),
    accepted("0e999999", 0x00000000U),
    refused("3.4028236e38"),
    refused("1e39"),
    refused("-1e39"),
    // Not wholly a decimal number.
    refused(""),
    refused("abc"),
    refused("100abc"),
    refused("1,5"),
    refused("0x10"),
    refused("0x1p3"),
    refused("inf"),
    refused("-infinity"),
    refused("nan"),
    refused("."),
    refused("-"),
    refused("+-1"),
    refused("1e"),
    refused("1e+"),
    refused(".e1"),
    refused("1.5.3"),
    refused("1e5.5"),
    refused("1 2"),
    refused(" 1"),
    refused("1\n"),
    // Too long, even when it would be a number.
    refused("0" + std::string(997, '0') + "100"),
    refused(tieThenOne + "0")));
// clang-format on

TEST(Location, IsWrittenAsTheStreamWritesFloats) {
    struct {
        GroundPoint point;
        const char* text;
    } const cases[] = {
        {{1406.6666259765625F, -714.6666259765625F}, "(1406.67, -714.667)"},
        {{5.0F, -0.0F}, "(5, -0)"},
        {{0.0001F, 0.00009F}, "(0.0001, 9e-05)"},
        {{1234567.0F, -123456.0F}, "(1.23457e+06, -123456)"},
        {{3.4028235e38F, 1.4e-45F}, "(3.40282e+38, 1.4013e-45)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eyeline::writeLocation(c.point), c.text);
    }
}

TEST(Location, IsOnlyWhereBothCoordinatesAreFinite) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(eyeline::isLocated({-3.4028235e38F, 0.0F}));
    EXPECT_FALSE(eyeline::isLocated({inf, 0.0F}));
    EXPECT_FALSE(eyeline::isLocated({0.0F, -inf}));
    EXPECT_FALSE(eyeline::isLocated({nan, nan}));
}

TEST(CoordinateText, KnowsTheWorldsEdge) {
    struct {
        const char* entry;
        bool beyond;
    } const cases[] = {
        {"30000000", false},
        {"-30000000", false},
        {"29999999.99", false},
        {"3e7", false},
        // Each of these reads as the float 30,000,000.
        {"30000000.5", true},
        {"-30000001", true},
        {"3.0000001e7", true},
        {"40000000", true},
        {"1e30", true},
        {"-3.4e38", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eyeline::isBeyondWorldEdge(c.entry), c.beyond) << c.entry;
        // Read once with its value and precision, it says the same.
        EXPECT_EQ(eyeline::readCoordinateEntry(c.entry).value().beyondEdge, c.beyond) << c.entry;
    }
}

}  // namespace
