// The hunt made of copied lines: the throws it keeps, the record it writes
// (eyeline-hunt's for the same address, to the byte), where the player
// stands, and the controls.

#include "watch_session.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "answer_record.hpp"
#include "page_address.hpp"
#include "way_there.hpp"

namespace {

using eyeline::WatchSession;

std::string copied(const std::string& dimension, double x, double z, double facing, double pitch) {
    char numbers[160];
    static_cast<void>(
        std::snprintf(numbers, sizeof numbers, "%.2f 64.00 %.2f %.2f %.2f", x, z, facing, pitch));
    return "/execute in game:" + dimension + " run tp @s " + numbers;
}

// A throw from (x, z) whose eye points at `target` as well as a player can
// copy it.
std::string throwToward(double x, double z, eyeline::PlanePoint target) {
    const double facing = eyeline::wayThere(eyeline::PlanePoint{x, z}, target).facing;
    return copied("overworld", x, z, facing, -31.2);
}

// eyeline-hunt's line for the same address.
std::string huntRecord(const std::string& address) {
    return eyeline::answerRecord(eyeline::answerHunt(eyeline::entriesOfAddress(address)));
}

// The record line with what the watcher adds taken off.
std::string withoutAdditions(const std::string& line) {
    const std::size_t format = line.find("\"format\"");
    return "{" + line.substr(format);
}

// A stronghold whose eyes fly to block (1608, -2216), chunk (100, -139)'s
// before 1.19.
const eyeline::PlanePoint stronghold{1608.0, -2216.0};

TEST(WatchSession, TheRecordIsEyelineHuntsForTheAddress) {
    WatchSession session;
    EXPECT_EQ(session.address(), "#");
    EXPECT_EQ(withoutAdditions(session.recordLine()), huntRecord("#"));
    ASSERT_TRUE(session.takeCopy(throwToward(100.5, 200.5, stronghold)));
    ASSERT_TRUE(session.takeCopy(throwToward(600.5, 100.5, stronghold)));
    EXPECT_EQ(session.throwCount(), 2U);
    EXPECT_EQ(session.address().rfind("#100.50/200.50/@", 0), 0U) << session.address();
    EXPECT_EQ(withoutAdditions(session.recordLine()), huntRecord(session.address()));
    EXPECT_NE(session.recordLine().find("\"kind\":\"located\""), std::string::npos);
    EXPECT_EQ(
        session.recordLine().rfind("{\"address\":\"" + session.address() + "\",\"stand\":null,", 0),
        0U);
}

TEST(WatchSession, TakesOnlyWhatTellsSomethingAndNotTheSameCopyTwice) {
    WatchSession session;
    const std::string first = throwToward(100.5, 200.5, stronghold);
    EXPECT_FALSE(session.takeCopy("hello"));
    EXPECT_FALSE(session.takeCopy(std::string(10 * 1000 * 1000, '7')));
    EXPECT_TRUE(session.takeCopy(first));
    EXPECT_FALSE(session.takeCopy(first));
    EXPECT_FALSE(session.takeCopy(copied("overworld", 1, 2, 3, 0)));  // looking level
    EXPECT_EQ(session.throwCount(), 1U);
    // Undone, the same line is a throw again.
    EXPECT_TRUE(session.undo());
    EXPECT_EQ(session.throwCount(), 0U);
    EXPECT_FALSE(session.undo());
    EXPECT_TRUE(session.takeCopy(first));
    EXPECT_EQ(session.throwCount(), 1U);
}

TEST(WatchSession, ALookDownOrANetherCopyGivesTheWayFromThereNotAThrow) {
    WatchSession session;
    session.takeCopy(throwToward(100.5, 200.5, stronghold));
    session.takeCopy(throwToward(600.5, 100.5, stronghold));
    const std::string address = session.address();

    ASSERT_TRUE(session.takeCopy(copied("overworld", 1600.0, -1212.0, 0.0, 90.0)));
    EXPECT_EQ(session.address(), address);
    const std::string& line = session.recordLine();
    EXPECT_NE(line.find("\"stand\":{\"dimension\":\"overworld\",\"at\":[1600,-1212]"),
              std::string::npos)
        << line;
    // The way from there to the estimate.
    const std::size_t estimate = line.find("{\"kind\":\"estimate\",\"at\":");
    ASSERT_NE(estimate, std::string::npos);
    const std::size_t at = line.find('[', estimate);
    const std::string estimatePoint = line.substr(at, line.find(']', at) - at + 1);
    EXPECT_NE(line.find("\"toward\":" + estimatePoint), std::string::npos) << line;
    EXPECT_NE(line.find("blocks from where you stand, facing -17"), std::string::npos) << line;

    ASSERT_TRUE(session.takeCopy(copied("the_nether", 200.5, -276.5, 0.0, 10.0)));
    EXPECT_NE(session.recordLine().find(": in the Nether, "), std::string::npos);
    EXPECT_EQ(session.address(), address);
    EXPECT_NE(session.recordLine().find("\"dimension\":\"nether\""), std::string::npos);
    EXPECT_NE(session.recordLine().find("In the Nether, "), std::string::npos);

    // A new throw: the way is again from the last throw, as the answer says.
    ASSERT_TRUE(session.takeCopy(throwToward(1000.5, -300.5, stronghold)));
    EXPECT_NE(session.recordLine().find("\"stand\":null"), std::string::npos);
    EXPECT_TRUE(session.reset());
    EXPECT_EQ(session.address(), "#");
    EXPECT_FALSE(session.reset());
}

// Throws toward the stronghold until the answer is pinned: the count.
std::size_t throwUntilPinned(WatchSession& session) {
    const double spots[][2] = {{100.5, 200.5},    {700.5, 50.5},     {1300.5, -2000.5},
                               {1900.5, -2000.5}, {1350.5, -2450.5}, {1850.5, -2450.5}};
    std::size_t thrown = 0;
    for (const auto& spot : spots) {
        session.takeCopy(throwToward(spot[0], spot[1], stronghold));
        ++thrown;
        if (session.recordLine().find("\"pin\":\"pinned\"") != std::string::npos) {
            break;
        }
    }
    return thrown;
}

// After a look down, the next spot is measured from there too, not from
// the last throw: two throws, then a look down 300 blocks away.
TEST(WatchSession, TheNextSpotIsMeasuredFromWhereYouStand) {
    WatchSession session;
    ASSERT_TRUE(session.takeCopy(throwToward(100.5, 200.5, stronghold)));
    ASSERT_TRUE(session.takeCopy(throwToward(600.5, 100.5, stronghold)));
    ASSERT_TRUE(session.takeCopy(copied("overworld", 400.5, 200.5, 0.0, 90.0)));
    const std::string& line = session.recordLine();
    const std::size_t nextMark = line.find(R"({"kind":"next","at":[)");
    ASSERT_NE(nextMark, std::string::npos) << line;
    const std::size_t open = line.find('[', nextMark);
    double x = 0.0;
    double z = 0.0;
    ASSERT_EQ(std::sscanf(line.c_str() + open, "[%lf,%lf]", &x, &z), 2);
    const eyeline::WayThere way =
        eyeline::wayThere(eyeline::PlanePoint{400.5, 200.5}, eyeline::PlanePoint{x, z});
    char expected[80];
    static_cast<void>(std::snprintf(expected, sizeof expected,
                                    ", %.0f blocks from where you stand, facing %.1f", way.blocks,
                                    way.facing));
    const std::size_t next = line.find(R"("next":"Next, throw an eye from )");
    ASSERT_NE(next, std::string::npos) << line;
    EXPECT_NE(line.find(expected, next), std::string::npos) << line;
}

TEST(WatchSession, AThrowFarFromAPinStartsANewHuntThatUndoTakesBack) {
    WatchSession session;
    const std::size_t thrown = throwUntilPinned(session);
    ASSERT_NE(session.recordLine().find("\"pin\":\"pinned\""), std::string::npos)
        << session.recordLine();
    // Near the pin: a throw of this hunt still.
    session.takeCopy(throwToward(stronghold.x + 100.5, stronghold.z + 30.5, stronghold));
    EXPECT_EQ(session.throwCount(), thrown + 1);
    const std::string pinned = session.recordLine();
    EXPECT_FALSE(session.startedByCopy());
    EXPECT_NE(pinned.find("\"startedByCopy\":false,\"note\":\"\""), std::string::npos);

    // Far from it, toward another stronghold: a new hunt of one throw,
    // which says so.
    const std::string far = throwToward(stronghold.x + 600.5, stronghold.z, {5000.0, -5000.0});
    ASSERT_TRUE(session.takeCopy(far));
    EXPECT_EQ(session.throwCount(), 1U);
    EXPECT_TRUE(session.startedByCopy());
    EXPECT_NE(session.recordLine().find(std::string("\"startedByCopy\":true,\"note\":\"") +
                                        eyeline::newHuntByCopyNote + "\""),
              std::string::npos)
        << session.recordLine();

    // Undo: the stray copy goes, and the pinned hunt is back whole.
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.recordLine(), pinned);
    // The same stray copy again starts the new hunt again.
    ASSERT_TRUE(session.takeCopy(far));
    EXPECT_EQ(session.throwCount(), 1U);
}

TEST(WatchSession, UndoAfterNewHuntBringsTheHuntBack) {
    WatchSession session;
    session.takeCopy(throwToward(100.5, 200.5, stronghold));
    session.takeCopy(throwToward(600.5, 100.5, stronghold));
    const std::string before = session.recordLine();

    ASSERT_TRUE(session.reset());
    EXPECT_EQ(session.address(), "#");
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.recordLine(), before);

    // A throw made after New hunt is undone first, then the hunt before.
    ASSERT_TRUE(session.reset());
    session.takeCopy(throwToward(3000.5, 3000.5, stronghold));
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.address(), "#");
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.recordLine(), before);
    EXPECT_TRUE(session.undo());
    EXPECT_TRUE(session.undo());
    EXPECT_FALSE(session.undo());
}

// A throw copied again from the newest throw's spot, as the page advises
// after an off-eye pitch, replaces that throw; one from elsewhere is
// another throw.
TEST(WatchSession, ACopyFromTheNewestThrowsSpotReplacesIt) {
    const std::string first =
        "/execute in game:overworld run tp @s 100.30 64.00 200.70 -124.20 -12.00";
    struct Case {
        const char* second;
        const char* address;
    };
    const Case cases[] = {
        {"100.30 64.00 200.70 -124.72 -31.50", "#100.30/200.70/@-124.72,-31.50"},
        {"100.90 70.00 200.10 -124.72 -31.50", "#100.90/200.10/@-124.72,-31.50"},
        {"101.50 64.00 200.70 -124.72 -31.50",
         "#100.30/200.70/@-124.20,-12.00/101.50/200.70/@-124.72,-31.50"},
        {"100.30 64.00 1200.70 -124.72 -31.50",
         "#100.30/200.70/@-124.20,-12.00/100.30/1200.70/@-124.72,-31.50"},
    };
    for (const Case& c : cases) {
        WatchSession session;
        ASSERT_TRUE(session.takeCopy(first));
        ASSERT_TRUE(
            session.takeCopy(std::string("/execute in game:overworld run tp @s ") + c.second));
        EXPECT_EQ(session.address(), c.address) << c.second;
        EXPECT_EQ(withoutAdditions(session.recordLine()), huntRecord(session.address()));
    }
}

// A yaw whose hundredths the game has lost is a throw left out for that
// reason, which the record names for the page to say beside it.
TEST(WatchSession, AFacingPastItsRangeIsLeftOutWithItsOwnReason) {
    WatchSession session;
    ASSERT_TRUE(session.takeCopy(copied("overworld", 100.5, 200.5, 131072.0, -31.2)));
    const std::string& line = session.recordLine();
    EXPECT_NE(
        line.find(R"("verdicts":[{"throw":0,"field":"facing","verdict":"facingOutOfRange"}])"),
        std::string::npos)
        << line;
    EXPECT_EQ(line.find(R"("facingRange":"")"), std::string::npos) << line;
}

TEST(WatchSession, KeepsNoMoreThrowsThanThePageShows) {
    WatchSession session;
    for (std::size_t i = 0; i < eyeline::maxThrows; ++i) {
        ASSERT_TRUE(session.takeCopy(
            throwToward(100.5 + 50.0 * static_cast<double>(i), 200.5, stronghold)));
    }
    const std::string full = session.recordLine();
    // The 21st is refused with a note, said once; Undo makes room again.
    EXPECT_TRUE(session.takeCopy(throwToward(5000.5, 200.5, stronghold)));
    EXPECT_EQ(session.throwCount(), eyeline::maxThrows);
    EXPECT_NE(session.recordLine().find(std::string("\"note\":\"") + eyeline::fullHuntNote),
              std::string::npos);
    EXPECT_FALSE(session.takeCopy(throwToward(5100.5, 200.5, stronghold)));
    ASSERT_TRUE(session.undo());
    EXPECT_NE(session.recordLine().find("\"note\":\"\""), std::string::npos);
    EXPECT_TRUE(session.takeCopy(throwToward(5000.5, 200.5, stronghold)));
    EXPECT_EQ(session.throwCount(), eyeline::maxThrows);
    EXPECT_NE(session.recordLine(), full);
}

TEST(WatchSession, ThePagesAddressBecomesTheHuntWithItsOptions) {
    WatchSession session;
    const std::string typed = "#100/200/110/193/900/400/@-30.1/:from1.19";
    ASSERT_TRUE(session.takeAddress(typed));
    EXPECT_EQ(session.address(), typed);
    EXPECT_EQ(session.throwCount(), 2U);
    EXPECT_EQ(withoutAdditions(session.recordLine()), huntRecord(typed));
    EXPECT_FALSE(session.takeAddress(typed));
    // The page writes the blank throw it shows: the same hunt.
    EXPECT_FALSE(session.takeAddress("#100/200/110/193/900/400/@-30.1////:from1.19"));

    // A copy adds to the page's throws and keeps its version.
    const std::string copy = throwToward(1300.5, -2000.5, stronghold);
    ASSERT_TRUE(session.takeCopy(copy));
    EXPECT_EQ(session.throwCount(), 3U);
    EXPECT_EQ(session.address().rfind("#100/200/110/193/900/400/@-30.1/1300.50/-2000.50/@", 0), 0U)
        << session.address();
    EXPECT_EQ(session.address().substr(session.address().size() - 10), "/:from1.19");
    EXPECT_EQ(withoutAdditions(session.recordLine()), huntRecord(session.address()));

    // The throw removed on the page: the same line copied again is a throw.
    ASSERT_TRUE(session.takeAddress(typed));
    EXPECT_TRUE(session.takeCopy(copy));
    EXPECT_EQ(session.throwCount(), 3U);

    // A new hunt forgets the throws, not the version.
    ASSERT_TRUE(session.reset());
    EXPECT_EQ(session.address(), "#:from1.19");
    EXPECT_EQ(withoutAdditions(session.recordLine()), huntRecord("#:from1.19"));
}

TEST(WatchSession, WhatIsNoAddressLeavesTheHuntAsItWas) {
    std::string tooMany = "#";
    for (std::size_t i = 0; i <= eyeline::maxThrows; ++i) {
        tooMany += std::to_string(i) + "/5/@10/";
    }
    const std::string refused[] = {
        "",
        "100/200/@5",                // no #
        "#100/200/@5 ",              // a raw blank
        "#100/2\n00/@5",             // a line break
        "#100/200/@5#6",             // a second #
        "#100/200/@\xC3\xA9",        // raw UTF-8: the page encodes it
        "#100/200/@5/:",             // an option without a word
        "#100/200/@5/:from1.19%20",  // an option of other characters
        tooMany,                     // more throws than the page keeps
        "#" + std::string(eyeline::longestHuntAddress, '1'),
    };
    for (const std::string& text : refused) {
        WatchSession session;
        ASSERT_TRUE(session.takeCopy(throwToward(100.5, 200.5, stronghold)));
        const std::string before = session.recordLine();
        EXPECT_FALSE(eyeline::isHuntAddress(text)) << text;
        EXPECT_FALSE(session.takeAddress(text)) << text;
        EXPECT_EQ(session.recordLine(), before) << text;
    }
    // Refused entries are an address still: the page shows them refused.
    EXPECT_TRUE(eyeline::isHuntAddress("#1%2C5/abc/@x"));
    EXPECT_TRUE(eyeline::isHuntAddress("#"));
}

}  // namespace
