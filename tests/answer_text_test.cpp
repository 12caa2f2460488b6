// The page's sentences around its answer, word for word.

#include "answer_text.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "next_throw.hpp"
#include "way_there.hpp"

namespace {

using eyeline::PlanePoint;

// Checks the page's sentences around its answer, word for word: places, throw numbers, the
// estimate, console and behind-warning lines, notes on throws left out and the aim assumed,
// disagreement text, the Nether location and way there, next-throw advice and the block to dig.
// Each test builds its inputs directly, calls one eyeline text function and compares the whole
// string, so any change of wording or spacing must be matched here. The way-there and next-throw
// tests feed eyeline::wayThere's result into the sentence functions, so those sentences also
// depend on its distance and facing.
TEST(AnswerText, WritesPlacesToTheBlockAtLeast) {
    // Places keep enough digits to name their block: 999999.4 is written 999999, but 1234567.8 is
    // written 1234568, not 1.23457e+06, and -0.0 is written as 0.
    struct {
        PlanePoint place;
        const char* written;
    } const cases[] = {
        {{1433.0719272316508, -748.87407477680517}, "(1433.07, -748.874)"},
        {{0.0, -0.0}, "(0, 0)"},
        {{-0.00001, 5.5}, "(-1e-05, 5.5)"},
        {{999999.4, -999999.4}, "(999999, -999999)"},
        // Six digits would give 1.23457e+06 and lose blocks.
        {{1234567.8, -1234567.2}, "(1234568, -1234567)"},
        {{30000000.0, 3.4e38}, "(30000000, 339999999999999996123846586046231871488)"},
    };
    // The whole string is compared, so the brackets and the comma-space between x and z are
    // checked too.
    for (const auto& c : cases) {
        EXPECT_EQ(eyeline::writePlace(c.place), c.written);
    }
}

TEST(AnswerText, NumbersThrowsInWords) {
    // One to ten are written as words and larger numbers as digits with a suffix; 11, 12, 13 and
    // 111 take "th" even though they end in 1, 2 or 3.
    const std::vector<std::pair<std::size_t, const char*>> cases = {
        {1, "first"}, {3, "third"}, {10, "tenth"}, {11, "11th"}, {12, "12th"},
        {13, "13th"}, {21, "21st"}, {22, "22nd"},  {23, "23rd"}, {111, "111th"},
    };
    for (const auto& [number, word] : cases) {
        EXPECT_EQ(eyeline::ordinal(number), word);
    }
}

TEST(AnswerText, SaysHowFarOffTheEstimateMayBe) {
    // Only nineInTen is set; the sentence reads nothing else of the summary here.
    eyeline::RegionSummary region;
    region.nineInTen = 220.0;
    EXPECT_EQ(eyeline::estimateSentence(region),
              "9 times in 10 it lies within 220 blocks of this point.");
    // A distance of 1 takes the singular "block".
    region.nineInTen = 1.0;
    EXPECT_EQ(eyeline::estimateSentence(region),
              "9 times in 10 it lies within 1 block of this point.");
}

// The float location is written to six significant digits: 1406.6666… becomes 1406.67 and
// -714.6666… becomes -714.667.
TEST(AnswerText, SaysWhatTheConsoleAnswers) {
    EXPECT_EQ(eyeline::consoleSentence({1406.6666259765625F, -714.6666259765625F}),
              "For these numbers the eyeline console program answers (1406.67, -714.667), where "
              "the sight lines through the numbers as typed cross.");
    // A NaN x stands for no location, and it gets its own sentence.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(eyeline::consoleSentence({nan, 0.0F}),
              "For these numbers the eyeline console program finds no location: the sight lines "
              "through the numbers as typed do not cross at one point.");
    // The same tail follows each of the three warnings; only the opening names the first eye, the
    // second eye or both.
    const char* const rest =
        " thrown, so the two eyes cannot both point there. Check the coordinates (a lost minus "
        "sign, x and z swapped), or the two eyes point at different strongholds.";
    // No warning at all when the crossing lies behind neither eye.
    EXPECT_EQ(eyeline::behindWarning(false, false), "");
    EXPECT_EQ(eyeline::behindWarning(true, false),
              std::string("Those sight lines cross behind where the first eye was") + rest);
    EXPECT_EQ(eyeline::behindWarning(false, true),
              std::string("Those sight lines cross behind where the second eye was") + rest);
    EXPECT_EQ(eyeline::behindWarning(true, true),
              std::string("Those sight lines cross behind where both eyes were") + rest);
}

TEST(AnswerText, NotesThrowsLeftOutAndTheAimAssumed) {
    // An empty list gives an empty note; two throws are joined by "and" and take "throws" and
    // "their".
    EXPECT_EQ(eyeline::unfinishedNote({}), "");
    EXPECT_EQ(eyeline::unfinishedNote({3}),
              "The third throw is left out of the answer until all of its numbers are given.");
    EXPECT_EQ(eyeline::unfinishedNote({3, 5}),
              "The third and fifth throws are left out of the answer until all of their numbers "
              "are given.");
    // The two named aims give different sentences: the quick one says a steady aim makes the
    // chances surer, the steady one says they are too sure for a quicker aim.
    EXPECT_EQ(eyeline::aimSentence(eyeline::quickAim),
              "For throws noted by facing, the chances assume an aim off by 0.3\u00B0 or so, now "
              "and then more; a steady aim, off by 0.1\u00B0 or so, makes them surer.");
    EXPECT_EQ(eyeline::aimSentence(eyeline::steadyAim),
              "For throws noted by facing, the chances assume a steady aim, off by 0.1\u00B0 or "
              "so, now and then more: if your aim was quicker, they are too sure.");
}

TEST(AnswerText, NamesThrowsInDoubt) {
    const std::string check = " (a lost minus sign, x and z swapped, a misread block)";
    // farFetched lists throws whose hover block is out of range, leftOut is the throw the answer
    // drops (0 for none), and suspects lists throws that could each be the wrong one.
    struct {
        std::vector<std::size_t> farFetched;
        std::size_t leftOut;
        std::vector<std::size_t> suspects;
        std::string said;
    } const cases[] = {
        {{2},
         0,
         {},
         "The second throw has its hover block too near or too far from where the eye was thrown: "
         "an eye flies 11 to 13 blocks. Check its numbers" +
             check + "."},
        {{1, 2},
         0,
         {},
         "The first and second throws have their hover block too near or too far from where the "
         "eye was thrown: an eye flies 11 to 13 blocks. Check their numbers" +
             check + "."},
        {{3},
         3,
         {3},
         "The third throw has its hover block too near or too far from where the eye was thrown: "
         "an eye flies 11 to 13 blocks. The answer leaves it out. Check its numbers" +
             check + "."},
        {{},
         3,
         {3},
         "The third throw does not fit the others, so the answer leaves it out and shows what "
         "the others give. Check its numbers" +
             check +
             ", or throw again: its eye may have been read while still moving, or lead to "
             "another stronghold."},
        {{},
         0,
         {1, 2, 3},
         "No point fits every throw, and leaving out any one of the first, second or third throws "
         "lets the others fit. Check their numbers" +
             check + ", or throw again to tell which is wrong."},
        {{},
         0,
         {},
         "No point fits every throw: the sight lines miss each other, or cross behind where an "
         "eye was thrown. Check the numbers" +
             check +
             ", or the eyes point at different "
             "strongholds."},
    };
    // With nothing far-fetched, nothing left out and no suspects, the text falls back to saying no
    // point fits every throw.
    for (const auto& c : cases) {
        EXPECT_EQ(eyeline::disagreementText(c.farFetched, c.leftOut, c.suspects), c.said);
    }
}

TEST(AnswerText, GivesTheNetherLocationAndTheWayThere) {
    // from is where the eye was thrown and to is the answer; the Nether text divides to by 8, e.g.
    // 1433.07 / 8 = 179.134.
    struct {
        const char* name;
        PlanePoint from;
        PlanePoint to;
        const char* nether;
        const char* way;
    } const cases[] = {
        {"worked example",
         {900, 400},
         {1433.0719272316508, -748.87407477680517},
         "In the Nether: (179.134, -93.6093)",
         "1267 blocks from where you threw the second eye, facing -155.1\u00B0"},
        // Due north is 180 or -180; -180 here, as x does not change.
        {"due north",
         {0, 0},
         {0, -100},
         "In the Nether: (0, -12.5)",
         "100 blocks from where you threw the second eye, facing -180.0\u00B0"},
        {"due south, not -0",
         {8, 0},
         {8, 1},
         "In the Nether: (1, 0.125)",
         "1 block from where you threw the second eye, facing 0.0\u00B0"},
        {"west",
         {0, 0},
         {-40, 0},
         "In the Nether: (-5, 0)",
         "40 blocks from where you threw the second eye, facing 90.0\u00B0"},
        {"east, at the world's edge",
         {29999990, 0},
         {30000000, 0},
         "In the Nether: (3750000, 0)",
         "10 blocks from where you threw the second eye, facing -90.0\u00B0"},
        {"where you stand",
         {5, 5},
         {5, 5},
         "In the Nether: (0.625, 0.625)",
         "0 blocks from where you threw the second eye, facing 0.0\u00B0"},
    };
    // Due north gives -180, since atan2 of -0 and -100 is -pi; due south gives 0.0, not -0.0,
    // though atan2 of -0 and 1 is -0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eyeline::netherSentence(c.to), c.nether);
        // The 2 picks the ordinal: "the second eye".
        EXPECT_EQ(eyeline::wayThereSentence(eyeline::wayThere(c.from, c.to), 2), c.way);
    }
}

TEST(AnswerText, SuggestsWhereToThrowNext) {
    const PlanePoint from{900, 400};
    const PlanePoint spot{1350.5, -700.25};
    // The 4 gives "fourth eye"; distance and facing come from wayThere between from and spot.
    EXPECT_EQ(eyeline::nextThrowSentence(spot, eyeline::wayThere(from, spot), 4),
              "Next, throw an eye from (1350.5, -700.25), 1189 blocks from where you threw the "
              "fourth eye, facing -157.7\u00B0.");
    // After an eye that flew due south from (0, 0).
    const eyeline::SecondSpots spots{
        {300.0, 519.6}, {-300.0, 519.6}, {500.0, 866.0}, {-500.0, 866.0}, 600.0};
    // The first two spots are the nearer choices at the given 600 blocks, turned 30° left (facing
    // -30.0°) and right (facing 30.0°) of an eye that flew due south.
    EXPECT_EQ(eyeline::secondThrowSentence(spots, {0, 0}, 1),
              "Next, throw an eye from (300, 519.6) or from (-300, 519.6): 600 blocks from "
              "where you threw the first eye, turned 30\u00B0 to the left of where it flew "
              "(facing -30.0\u00B0) or to the right (facing 30.0\u00B0).");
    // The farther pair, the third and fourth spots, feeds the optional longer walk to need fewer
    // eyes on average.
    EXPECT_EQ(eyeline::fartherSecondThrowSentence(spots, {0, 0}),
              "Or, to need slightly fewer eyes on average, walk 1000 blocks turned "
              "30\u00B0 to the left, to (500, 866) (facing -30.0\u00B0), or to the right, to "
              "(-500, 866) (facing 30.0\u00B0).");
}

// Blocks are the floor of each coordinate and chunks the floor of block / 16: 1433 lies in chunk
// 89, block -16 in chunk -1 and block -17 in chunk -2.
TEST(AnswerText, NamesTheBlockToDigAt) {
    struct {
        PlanePoint place;
        const char* said;
    } const cases[] = {
        {{1433.95, -748.417}, "Dig down at block (1433, -749), in chunk (89, -47)."},
        // A block and a chunk run up from their number: -0.5 lies in block
        // -1, and blocks -16 to -1 in chunk -1.
        {{-0.5, 0.5}, "Dig down at block (-1, 0), in chunk (-1, 0)."},
        {{-16.0, -16.5}, "Dig down at block (-16, -17), in chunk (-1, -2)."},
        {{15.99, 16.0}, "Dig down at block (15, 16), in chunk (0, 1)."},
        {{-0.0, 29999999.9}, "Dig down at block (0, 29999999), in chunk (0, 1874999)."},
    };
    for (const auto& c : cases) {
        // -0.0 is written as block 0 and chunk 0; 29999999 / 16 floors to chunk 1874999.
        EXPECT_EQ(eyeline::digSentence(c.place), c.said);
    }
}

}  // namespace
