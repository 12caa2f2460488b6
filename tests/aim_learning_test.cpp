// The player's aim learned from found hunts: each facing's error against
// the chunk found, and what the errors kept say.

#include "aim_learning.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "page_address.hpp"

namespace {

using eyeline::AimError;
using eyeline::answerHunt;
using eyeline::entriesOfAddress;

struct Expected {
    std::size_t throwIndex;
    double degrees;
};

std::vector<AimError> errorsOf(const std::string& address) {
    const eyeline::HuntEntries entries = entriesOfAddress(address);
    return eyeline::aimErrors(entries, answerHunt(entries));
}

// Four facings pinned to chunk (95, -60), whose target block is
// (1520, -960) whichever the version; each case changes one throw.
constexpr const char* fourFacingsText =
    "20.000/-60.000/@-121.0/311.474/-583.847/@-107.4/1328.698/-1053.498/@-64.2/1506.549/"
    "-998.371/@-19.6";

TEST(AimErrors, AreEachFacingMinusTheBearingToTheChunkFound) {
    const std::string fourFacings = fourFacingsText;
    // By hand: the facing minus atan2(-(1520 - x), -960 - z) in degrees, with
    // the facings and spots as single floats, as they are read.
    const std::vector<Expected> four{
        {0, -0.0362434679265}, {1, -0.111278323288}, {2, -0.246874258319}, {3, -0.281744786541}};
    const std::vector<Expected> fourWithoutSecond{four[0], four[2], four[3]};
    struct {
        const char* what;
        std::string address;
        std::vector<Expected> expected;
    } const cases[] = {
        {"four facings", fourFacings, four},
        // From due south of the target the bearing is near 180: a facing
        // of -179.9 is a little off, not nearly a whole turn.
        {"across the turn",
         fourFacings + "/1520.300/0.000/@-179.9",
         {four[0], four[1], four[2], four[3], {4, 0.117913948244}}},
        // A hover block carries no aim.
        {"a hover block",
         "20/-60/30/-67/" + fourFacings.substr(fourFacings.find("311")),
         {{1, four[1].degrees}, {2, four[2].degrees}, {3, four[3].degrees}}},
        // A pitch off the eye: that facing was not aimed at it.
        {"a facing off the eye",
         "20.000/-60.000/@-121.0/311.474/-583.847/@-107.4,-20.0/1328.698/-1053.498/@-64.2/"
         "1506.549/-998.371/@-19.6",
         fourWithoutSecond},
        // The throw the answer leaves out is a slip, no aim: 139 degrees off.
        {"a slip left out",
         "20.000/-60.000/@-121.0/311.474/-583.847/@-107.4/1461.848/-981.553/@69.3/1328.698/"
         "-1053.498/@-64.2/1506.549/-998.371/@-19.6",
         {four[0], four[1], {3, four[2].degrees}, {4, four[3].degrees}}},
        // Not pinned: no chunk to take as found.
        {"three facings, not pinned",
         "20.000/-60.000/@-121.0/311.474/-583.847/@-107.4/1328.698/-1053.498/@-64.2",
         {}},
        // Blank throws before the facings keep the page's indices.
        {"a blank throw first",
         "///@/" + fourFacings,
         {{1, four[0].degrees}, {2, four[1].degrees}, {3, four[2].degrees}, {4, four[3].degrees}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<AimError> errors = errorsOf(c.address);
        ASSERT_EQ(errors.size(), c.expected.size());
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i].throwIndex, c.expected[i].throwIndex);
            EXPECT_NEAR(errors[i].degrees, c.expected[i].degrees, 1e-9);
        }
    }
}

// How the offer names the aim that fits: "" for not sure.
std::string fitsSaid(const std::string& offer) {
    return offer.empty() ? "\"Not sure\" fits them." : "off by " + offer + "\u00B0 or so.";
}

std::vector<double> tenTimes(double degrees) { return std::vector<double>(10, degrees); }

TEST(LearnedAim, SaysHowFarOffNineInTenWereAndOffersTheFinestAimThatFits) {
    const std::vector<double> oneToTen{0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1};
    std::vector<double> olderWide = tenTimes(5.0);  // older than the last 50
    olderWide.insert(olderWide.end(), 50, 0.02);
    std::vector<double> signedErrors = tenTimes(-0.04);
    signedErrors.back() = 0.2;
    struct {
        const char* what;
        std::vector<double> errors;
        const char* within;  // as said, rounded up
        const char* offer;
    } const cases[] = {
        {"the ninth of ten", oneToTen, "0.09", "0.1"},
        {"the last 50 alone", olderWide, "0.02", "0.03"},
        {"either way off", signedErrors, "0.04", "0.03"},
        // 1.645 of an aim holds 9 in 10 of its errors: 0.049 fits 0.03,
        // 0.0494 does not.
        {"just within 0.03", tenTimes(0.049), "0.049", "0.03"},
        {"just beyond 0.03", tenTimes(0.0494), "0.05", "0.1"},
        {"within 0.01", tenTimes(0.012), "0.012", "0.01"},
        {"rounded up", tenTimes(0.1234), "0.13", "0.1"},
        {"a hair either side", tenTimes(0.12), "0.12", "0.1"},
        {"up into the next digit", tenTimes(0.0999), "0.1", "0.1"},
        {"a degree and more", tenTimes(2.345), "2.4", ""},
        {"many degrees", tenTimes(123.4), "130", ""},
        {"none off", tenTimes(0.0), "0.001", "0.01"},
        {"beyond 0.3", tenTimes(0.5), "0.5", ""},
        {"within 0.3", tenTimes(0.49), "0.49", "0.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eyeline::LearnedAim learned = eyeline::learnedAim(c.errors);
        const std::size_t counted = std::min<std::size_t>(c.errors.size(), 50);
        EXPECT_EQ(learned.said, "9 in 10 of your last " + std::to_string(counted) +
                                    " facings were within " + c.within +
                                    "\u00B0 of the stronghold found.");
        ASSERT_TRUE(learned.offer.has_value());
        EXPECT_EQ(*learned.offer, c.offer);
        EXPECT_NE(learned.offerSaid.find(fitsSaid(c.offer)), std::string::npos)
            << learned.offerSaid;
    }
}

TEST(LearnedAim, WithTooFewSaysHowManyMore) {
    struct {
        std::size_t kept;
        const char* said;
    } const cases[] = {
        {0, ""},
        {1, "1 facing kept from strongholds found; 9 more, and the page says how well you aim."},
        {9, "9 facings kept from strongholds found; 1 more, and the page says how well you aim."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        const eyeline::LearnedAim learned = eyeline::learnedAim(std::vector<double>(c.kept, 0.1));
        EXPECT_EQ(learned.said, c.said);
        EXPECT_FALSE(learned.offer.has_value());
        EXPECT_EQ(learned.offerSaid, "");
    }
}

TEST(AimOptions, AreTheAddressesOwnCoarsestFirst) {
    std::string written;
    for (const eyeline::AimOption& a : eyeline::aimOptions()) {
        EXPECT_EQ(eyeline::aimOfOption(":aim" + std::string(a.name)), a.degrees);
        written += std::string(a.name) + " ";
    }
    EXPECT_EQ(written, "0.3 0.1 0.03 0.01 ");
}

}  // namespace
