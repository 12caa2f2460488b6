// The page's sentences around a location, word for word.

#include "answer_text.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "way_there.hpp"

namespace {

using eyeline::AnswerSpread;
using eyeline::GroundPoint;

// The worked example's location: 4220/3 and -2144/3, rounded to float.
constexpr GroundPoint worked{1406.6666259765625F, -714.6666259765625F};

TEST(AnswerText, SaysHowFarOffTheLocationMayBe) {
    const AnswerSpread within{210.0, 0.0, {}};
    const AnswerSpread one{1.0, 0.0, {}};
    const AnswerSpread unpinned{std::nullopt, 0.4, {}};
    EXPECT_EQ(eyeline::spreadSentence(within),
              "9 times in 10 it lies within 210 blocks of this point.");
    EXPECT_EQ(eyeline::spreadSentence(one), "9 times in 10 it lies within 1 block of this point.");
    EXPECT_EQ(eyeline::spreadSentence(unpinned),
              "These throws cannot pin the stronghold down: within the blocks you noted, the sight "
              "lines could be parallel or cross behind a throw.");
    EXPECT_TRUE(eyeline::isFarSpread(within));
    EXPECT_FALSE(eyeline::isFarSpread(AnswerSpread{100.0, 0.0, {}}));
    EXPECT_FALSE(eyeline::isFarSpread(unpinned));  // said otherwise
}

TEST(AnswerText, WarnsOfALocationBehindAThrow) {
    EXPECT_EQ(eyeline::behindWarning(false, false), "");
    const char* const rest =
        " thrown, so the two eyes cannot both point at this stronghold. Check the coordinates (a "
        "lost minus sign, x and z swapped), or the two eyes point at different strongholds.";
    EXPECT_EQ(eyeline::behindWarning(true, false),
              std::string("The sight lines cross behind where the first eye was") + rest);
    EXPECT_EQ(eyeline::behindWarning(false, true),
              std::string("The sight lines cross behind where the second eye was") + rest);
    EXPECT_EQ(eyeline::behindWarning(true, true),
              std::string("The sight lines cross behind where both eyes were") + rest);
}

TEST(AnswerText, GivesTheNetherLocationAndTheWayThere) {
    struct {
        const char* name;
        GroundPoint from;
        GroundPoint to;
        const char* nether;
        const char* way;
    } const cases[] = {
        // 506.67 east and 1114.67 north of the second throwing spot.
        {"worked example",
         {900, 400},
         worked,
         "In the Nether: (175.833, -89.3333)",
         "1224 blocks from where you threw the second eye, facing -155.6\u00B0"},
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
         {29999990.0F, 0.0F},
         {30000000.0F, 0.0F},
         "In the Nether: (3.75e+06, 0)",
         "10 blocks from where you threw the second eye, facing -90.0\u00B0"},
        {"where you stand",
         {5, 5},
         {5, 5},
         "In the Nether: (0.625, 0.625)",
         "0 blocks from where you threw the second eye, facing 0.0\u00B0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eyeline::netherSentence(c.to), c.nether);
        EXPECT_EQ(eyeline::wayThereSentence(eyeline::wayThere(c.from, c.to)), c.way);
    }
}

}  // namespace
