// The page's answer to its entries, read from page addresses as the page
// keeps them: which throws count, what is said, where to throw next, and the
// record written.

#include "hunt_answer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "answer_record.hpp"
#include "answer_text.hpp"
#include "page_address.hpp"

namespace {

using eyeline::answerHunt;
using eyeline::AnswerKind;
using eyeline::ChunkVerdict;
using eyeline::entriesOfAddress;
using eyeline::FieldVerdict;
using eyeline::HuntAnswer;

HuntAnswer answerTo(const std::string& address) { return answerHunt(entriesOfAddress(address)); }

TEST(Address, ReadsTheEntriesAsThePageKeepsThem) {
    const auto worked = entriesOfAddress("#100/200/110/193/900/400/905/389");
    ASSERT_EQ(worked.throws.size(), 2U);
    EXPECT_FALSE(worked.steady);
    EXPECT_EQ(worked.throws[1].fields[3], "389");

    // Facings, with a pasted pitch after a raw comma, and a steady aim.
    const auto facings = entriesOfAddress("100/200/@-45.3/900/400/@-30.1,-31.6/:steady");
    ASSERT_EQ(facings.throws.size(), 2U);
    EXPECT_TRUE(facings.steady);
    EXPECT_TRUE(facings.throws[0].byFacing);
    EXPECT_EQ(facings.throws[0].facing, "-45.3");
    EXPECT_EQ(facings.throws[0].pitch, "");
    EXPECT_EQ(facings.throws[1].facing, "-30.1");
    EXPECT_EQ(facings.throws[1].pitch, "-31.6");

    // The options may follow the last entry straight, without a slash.
    struct {
        const char* address;
        bool steady;
        eyeline::GameVersion version;
        const char* facing;  // the second throw's
    } const options[] = {
        {"100/200/@-45.3/900/400/@-30.1:from1.19", false, eyeline::GameVersion::from119, "-30.1"},
        {"100/200/@-45.3/900/400/@-30.1,-31.6:steady:before1.19", true,
         eyeline::GameVersion::before119, "-30.1"},
        {"100/200/@-45.3/900/400/@-30.1:from1.19/:steady", true, eyeline::GameVersion::from119,
         "-30.1"},
        // A colon followed by anything else is the entry's own, refused.
        {"100/200/@-45.3/900/400/@-30.1:from1.2", false, eyeline::GameVersion::notSure,
         "-30.1:from1.2"},
    };
    for (const auto& c : options) {
        SCOPED_TRACE(c.address);
        const auto entries = entriesOfAddress(c.address);
        ASSERT_EQ(entries.throws.size(), 2U);
        EXPECT_EQ(entries.steady, c.steady);
        EXPECT_EQ(entries.version, c.version);
        EXPECT_EQ(entries.throws[1].facing, c.facing);
    }

    struct {
        const char* address;
        const char* field;  // the first throw's first field
        std::size_t throws;
    } const cases[] = {
        {"", "", 2},                      // no fragment: two blank throws
        {"#", "", 2},                     // nor an empty one
        {"1%2C5/2/3/4", "1,5", 2},        // an entry's own comma, encoded
        {"%zz/2/3/4", "%zz", 2},          // a stray % stands as it is
        {"%C3%A9/2/3/4", "\xC3\xA9", 2},  // UTF-8, decoded
        {"%C3/2/3/4", "%C3", 2},          // half a character does not decode
        {"1/2/3/4/5/", "1", 2},           // a slash at the end leaves nothing out
        {"1/2/3/4/5/6/7/8/9/10/11/12", "1", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const auto entries = entriesOfAddress(c.address);
        EXPECT_EQ(entries.throws.size(), c.throws);
        EXPECT_EQ(entries.throws[0].fields[0], c.field);
    }

    // The page shows twenty throws at most: the rest are left out.
    std::string many;
    for (int i = 0; i < 25 * 4; ++i) {
        many += std::to_string(i) + "/";
    }
    EXPECT_EQ(entriesOfAddress(many).throws.size(), eyeline::maxThrows);
}

TEST(Address, ReadsTheAimClaimed) {
    const struct {
        const char* address;
        std::optional<double> aim;
    } cases[] = {
        {"#100/200/@-45.3/900/400/@-30.1", std::nullopt},  // not sure
        {"#100/200/@-45.3/900/400/@-30.1/:aim0.3", 0.3},
        {"#100/200/@-45.3/900/400/@-30.1/:aim0.1", 0.1},
        {"#100/200/@-45.3/900/400/@-30.1/:aim0.03/:from1.19", 0.03},
        {"#100/200/@-45.3/900/400/@-30.1/:from1.19/:aim0.01", 0.01},
        {"#100/200/@-45.3/900/400/@-30.1/:steady", 0.1},  // as written before the aims
        {"#100/200/@-45.3/900/400/@-30.1/:aim0.03/:steady", 0.03},
        {"#100/200/@-45.3/900/400/@-30.1:aim0.03", 0.03},  // straight after the last entry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const auto entries = entriesOfAddress(c.address);
        EXPECT_EQ(entries.aim, c.aim);
        EXPECT_EQ(entries.throws.size(), 2U);
    }
}

TEST(Fields, AreJudgedAsTheConsoleJudgesThem) {
    struct {
        const char* text;
        FieldVerdict position;
        FieldVerdict facing;
    } const cases[] = {
        {"", FieldVerdict::blank, FieldVerdict::blank},
        {"  ", FieldVerdict::blank, FieldVerdict::blank},
        {" -45.5 ", FieldVerdict::number, FieldVerdict::number},
        {"abc", FieldVerdict::refused, FieldVerdict::refused},
        {"30000001", FieldVerdict::beyondEdge, FieldVerdict::facingOutOfRange},
        {"360", FieldVerdict::number, FieldVerdict::number},
        {"-360", FieldVerdict::number, FieldVerdict::number},
        // A copied facing counts turns until its hundredths are lost.
        {"360.5", FieldVerdict::number, FieldVerdict::number},
        {"-131071.99", FieldVerdict::number, FieldVerdict::number},
        {"131072", FieldVerdict::number, FieldVerdict::facingOutOfRange},
        {"1e30", FieldVerdict::beyondEdge, FieldVerdict::facingOutOfRange},
        {"nan", FieldVerdict::refused, FieldVerdict::refused},
        // The Unicode minus, as a word processor or a web page writes it.
        {"\u2212"
         "45.5",
         FieldVerdict::number, FieldVerdict::number},
        {" \u2212"
         "120 ",
         FieldVerdict::number, FieldVerdict::number},
        {"\u2212"
         "30000001",
         FieldVerdict::beyondEdge, FieldVerdict::facingOutOfRange},
        {"\u2212"
         "\u2212"
         "1",
         FieldVerdict::refused, FieldVerdict::refused},
        {"1\u2212", FieldVerdict::refused, FieldVerdict::refused},
        // A position line copied outside the overworld, whole in a field,
        // says why it is no number; in the overworld, or as other text that
        // merely names a dimension, it is refused as any text is.
        {"/execute in game:the_nether run tp @s 100.50 64.00 200.50 -148.04 -31.20",
         FieldVerdict::otherDimension, FieldVerdict::otherDimension},
        {" execute in game:the_end run tp @s 1 2 3 4 5 ", FieldVerdict::otherDimension,
         FieldVerdict::otherDimension},
        {"/execute in game:the_nether run tp @s 100 64 \u2212"
         "200",
         FieldVerdict::otherDimension, FieldVerdict::otherDimension},
        {"/execute in game:overworld run tp @s 100.50 64.00 200.50 -148.04 -31.20",
         FieldVerdict::refused, FieldVerdict::refused},
        {"in game:the_nether 100 200", FieldVerdict::refused, FieldVerdict::refused},
        {"/execute in game: run tp @s 1 2 3 4 5", FieldVerdict::refused, FieldVerdict::refused},
        {"/execute in the_nether run tp @s 1 2 3 4 5", FieldVerdict::refused,
         FieldVerdict::refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(eyeline::judgePosition(c.text), c.position);
        EXPECT_EQ(eyeline::judgeFacing(c.text), c.facing);
    }
}

// A Unicode minus reads as a minus in an address too, the pitch's included.
TEST(Answer, ReadsTheUnicodeMinusAsAMinus) {
    const HuntAnswer plain = answerTo("#100/200/@-45.3,-10/900/400/@-30.1");
    const HuntAnswer unicode = answerTo(
        "#100/200/@%E2%88%9245.3,%E2%88%9210/900/400/@\u2212"
        "30.1");
    EXPECT_EQ(eyeline::answerRecord(unicode), eyeline::answerRecord(plain));
    EXPECT_EQ(unicode.kind, AnswerKind::located);
}

TEST(Answer, OfTheWorkedExample) {
    const HuntAnswer a = answerTo("#100/200/110/193/900/400/905/389");
    EXPECT_EQ(a.kind, AnswerKind::located);
    // Two hover blocks far off spread over more chunks than a list holds:
    // the posterior's mean and its distance.
    EXPECT_EQ(a.say.location, "(1425.91, -738.965)");
    EXPECT_EQ(a.say.spread, "9 times in 10 it lies within 202 blocks of this point.");
    // In a world placed otherwise, every spot within reach alike: no eye
    // is taken to lead to the nearest stronghold, which draws the placed
    // answer toward the spots.
    const HuntAnswer anywhere = answerTo("#100/200/110/193/900/400/905/389/:anywhere");
    EXPECT_EQ(anywhere.say.location, "(1436.95, -754.019)");
    EXPECT_EQ(anywhere.say.spread, "9 times in 10 it lies within 238 blocks of this point.");
    EXPECT_TRUE(a.say.chunk.empty());
    EXPECT_NE(a.say.console.find("(1406.67, -714.667)"), std::string::npos);
    EXPECT_EQ(a.pin, ChunkVerdict::notYet);
    ASSERT_TRUE(a.next.has_value());
    EXPECT_EQ(a.say.next.rfind("Next, throw an eye from (", 0), 0U);
    EXPECT_EQ(a.used.size(), 2U);
    EXPECT_FALSE(a.leftOut.has_value());
}

// Every answer to throws that fit leaves the player a way forward; where a
// throw cannot fit, it is named, and the way forward comes from the others.
// Sight lines too near parallel to cross within reason: two throws from
// one spot, and two hover blocks 200 blocks apart. The first rests on the
// rings: the eye leads to the nearest stronghold, which lies in the first
// ring, not 4,870 blocks out as a flat prior put it. The second fits a world
// placed otherwise better, whose lines cross 4,735 blocks out: the next
// throw is from farther aside, 300 blocks away, not beside that crossing,
// 3,982 blocks away.
TEST(Answer, NearlyParallelLinesAskForAThrowWithinReason) {
    struct Case {
        const char* address;
        const char* location;
        const char* next;
    };
    const Case cases[] = {
        {"#1000.5/500.5/@-75.3/1000.5/500.5/@-75.3", "(2055.77, 777.341)",
         "Next, throw an eye from (1784.49, 539.317), 785 blocks from where you threw the second "
         "eye, facing -87.2\u00b0."},
        {"#100.500/900.500/108/891/300.500/960.500/308/951", "(3376.23, -2639.02)",
         "Next, throw an eye from (579.368, 1071.1), 300 blocks from where you threw the second "
         "eye, facing -68.4\u00b0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const HuntAnswer a = answerTo(c.address);
        EXPECT_EQ(a.kind, AnswerKind::located);
        EXPECT_EQ(a.say.location, c.location);
        EXPECT_EQ(a.say.next, c.next);
        EXPECT_NE(a.pin, ChunkVerdict::pinned);
    }
}

TEST(Answer, NeverLeavesThePlayerWithoutAWayForward) {
    struct {
        const char* name;
        const char* address;
        AnswerKind kind;
        const char* named;  // the start of the disagreement, "" for none
    } const cases[] = {
        {"one throw", "100/200/110/193", AnswerKind::oneThrow, ""},
        {"the second hover block's sign lost", "100/200/110/193/900/400/-905/389",
         AnswerKind::noFit, "The second throw has its hover block"},
        {"the second spot's sign lost", "100/200/110/193/-900/400/905/389", AnswerKind::noFit,
         "The second throw has its hover block"},
        {"the first hover block's digit wrong", "100/200/410/193/900/400/905/389",
         AnswerKind::noFit, "The first throw has its hover block"},
        {"a third throw's sign lost", "100/200/110/193/900/400/905/389/1300.25/-400.5/1304/412",
         AnswerKind::located, "The third throw has its hover block"},
        // A spot typed as -3e7 stands for ten million blocks of spots: it
        // is answered at once, not weighed block by block.
        {"a spot typed with an exponent", "-3e7/200/110/193/900/400/905/389", AnswerKind::noFit,
         "The first throw has its hover block"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HuntAnswer a = answerTo(c.address);
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.say.disagreement.rfind(c.named, 0), 0U) << a.say.disagreement;
        EXPECT_FALSE(a.say.next.empty());
        EXPECT_FALSE(a.marks.empty());
    }
    // The second throw's spot typed wrong: the next spot comes from the
    // first throw alone, the nearer of its two second spots.
    const HuntAnswer first = answerTo("100/200/110/193");
    const HuntAnswer slipped = answerTo("100/200/110/193/-900/400/905/389");
    ASSERT_TRUE(slipped.next.has_value());
    EXPECT_TRUE(slipped.next->x == first.marks[0].at.x || slipped.next->x == first.marks[1].at.x);
    // A lone throw that no flight reaches tells nothing of where to go:
    // throw again where the player stands.
    const HuntAnswer lone = answerTo("100/200/-110/193");
    EXPECT_EQ(lone.kind, AnswerKind::noFit);
    EXPECT_EQ(lone.say.next, eyeline::throwAgainText);
    ASSERT_TRUE(lone.next.has_value());
    EXPECT_EQ(lone.next->x, 100.5);
    EXPECT_EQ(lone.next->z, 200.5);
}

// Three facings with a steady aim pin chunk (89, -47) from 1.19 on, and
// with either version's block; the fourth, the newest, has its sign lost.
// Named as wrong, it is no reason to throw again: the others pin the
// stronghold.
TEST(Answer, ANewestSlipAfterThePinAsksForNoThrowAgain) {
    const HuntAnswer a = answerTo(
        "#1739.871/-661.887/@105.92,-31.50/1763.535/-492.301/@127.48,-31.50/856.464/-999.837/"
        "@-66.30,-31.50/1340.492/-615.667/@148.51,-31.50/:from1.19/:steady");
    EXPECT_EQ(a.leftOut, std::optional<std::size_t>(3));
    EXPECT_EQ(a.pin, ChunkVerdict::pinned);
    EXPECT_EQ(a.say.next.rfind("The stronghold is pinned to chunk (89, -47)", 0), 0U) << a.say.next;
    EXPECT_EQ(a.say.dig, "Dig down at block (1424, -752), in chunk (89, -47).");
    EXPECT_FALSE(a.next.has_value());
}

// Whatever throw is left out, a pinned answer is one verdict: nowhere does
// it ask for a throw again.
TEST(Answer, APinnedAnswerNeverAsksForAThrowAgain) {
    struct {
        const char* address;
        const char* named;
    } const cases[] = {
        // The third throw, the oldest of the slips, left out of a pin.
        {"#20.000/-60.000/@-121.0/311.474/-583.847/@-107.4/1461.848/-981.553/@69.3/1328.698/"
         "-1053.498/@-64.2/1506.549/-998.371/@-19.6",
         "The third throw does not fit the others"},
        // The newest, after four that pin the chunk under either version.
        {"#1739.871/-661.887/@105.92,-31.50/1763.535/-492.301/@127.48,-31.50/856.464/-999.837/"
         "@-66.30,-31.50/1000.500/-300.500/@-136.83,-31.50/1340.492/-615.667/@148.51,-31.50/"
         ":from1.19",
         "The fifth throw does not fit the others"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const HuntAnswer a = answerTo(c.address);
        ASSERT_EQ(a.pin, ChunkVerdict::pinned);
        EXPECT_EQ(a.say.disagreement.rfind(c.named, 0), 0U) << a.say.disagreement;
        EXPECT_NE(a.say.disagreement.find("no throw again is needed"), std::string::npos);
        for (const auto& named : eyeline::answerTextNames) {
            EXPECT_EQ((a.say.*named.text).find("or throw again"), std::string::npos) << named.name;
        }
    }
}

// The third and fourth facings lead to another stronghold than the first
// two: both are named and left out together, and the answer is what the
// first two give, not a spread between the two strongholds.
TEST(Answer, NamesTogetherEveryThrowThatCannotFit) {
    const HuntAnswer a = answerTo(
        "#800.000/200.000/@-136.1/1200.000/400.000/@-158.7/900.000/-1500.000/@161.1/1300.000/"
        "-1700.000/@128.8");
    const HuntAnswer firstTwo = answerTo("#800.000/200.000/@-136.1/1200.000/400.000/@-158.7");
    EXPECT_EQ(a.kind, AnswerKind::located);
    // Which of the two is named first is the model's choice; both are.
    ASSERT_TRUE(a.leftOut.has_value());
    ASSERT_EQ(a.alsoLeftOut.size(), 1U);
    EXPECT_EQ(std::min(*a.leftOut, a.alsoLeftOut.front()), 2U);
    EXPECT_EQ(std::max(*a.leftOut, a.alsoLeftOut.front()), 3U);
    EXPECT_EQ(a.say.disagreement.rfind("The third and fourth throws do not fit the others", 0), 0U)
        << a.say.disagreement;
    ASSERT_FALSE(a.chunks.empty());
    ASSERT_FALSE(firstTwo.chunks.empty());
    EXPECT_EQ(a.chunks.front().chunk.x, firstTwo.chunks.front().chunk.x);
    EXPECT_EQ(a.chunks.front().chunk.z, firstTwo.chunks.front().chunk.z);
    EXPECT_NE(a.pin, ChunkVerdict::pinned);
}

// A chunk shown as over 99% likely that still asks for an eye says why,
// and from where.
TEST(Answer, SaysWhyAChunkOver99PercentStillAsksForAThrow) {
    const HuntAnswer a =
        answerTo("#-3551.962/-583.669/@-49.5/-2961.103/-476.512/@-26.2/-2604.149/167.128/@14.0");
    ASSERT_EQ(a.say.chunk, "Chunk (-164, 13): over 99% likely.");
    ASSERT_NE(a.pin, ChunkVerdict::pinned);
    EXPECT_EQ(a.say.pinNote,
              "Chunk (-164, 13) is over 99% likely, but three throws are not enough to dig on: "
              "two small errors together can lead them astray. One more throw, from (-2582.95, "
              "193.464), confirms it.");
    EXPECT_EQ(a.say.next.rfind("Next, throw an eye from (-2582.95, 193.464)", 0), 0U) << a.say.next;
}

// An eye thrown within a few blocks of the stronghold hovers over the
// stronghold itself, nearer than its flight: no slip, and a located answer.
TEST(Answer, TakesAnEyeOverTheStrongholdItself) {
    // The eyes fly to block (1432, -744), chunk (89, -47)'s before 1.19;
    // the fourth eye thrown 4 blocks from it.
    const HuntAnswer a = answerTo(
        "1100.500/-1900.500/1103/-1889/1700.200/-1300.700/1694/-1290/1000.100/-500.300/1010/-507/"
        "1428.200/-741.100/1432/-744");
    EXPECT_TRUE(a.say.disagreement.empty()) << a.say.disagreement;
    EXPECT_EQ(a.kind, AnswerKind::located);
    EXPECT_FALSE(a.say.next.empty());
}

// Hover throws from spots typed as whole blocks, in a world of 1.19 or
// later whose stronghold is in chunk (-80, 136): the throw from
// (-1859, 2181) sees its corner only from a sliver of its block, z below
// 2181.11. Weighed at the middles of the block's cells alone, that sliver
// was never weighed, and the five throws pinned (-80, 135) at over 99%.
TEST(Answer, WeighsEverySliverOfASpotsBlock) {
    struct Case {
        const char* name;
        const char* address;
        double leastChance;  // of the stronghold's chunk
    };
    const Case cases[] = {
        {"three throws", "#-1859/2181/-1848/2180/-1277/2128/-1278/2139/-1294/2112/-1291/2124",
         0.05},
        {"five throws",
         "#738/1414/726/1419/141/1337/131/1343/-1859/2181/-1848/2180/-1277/2128/-1278/2139/-1294/"
         "2112/-1291/2124",
         0.05},
        {"five throws, version set",
         "#738/1414/726/1419/141/1337/131/1343/-1859/2181/-1848/2180/-1277/2128/-1278/2139/-1294/"
         "2112/-1291/2124/:from1.19",
         0.05},
    };
    const eyeline::Chunk stronghold{-80, 136};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HuntAnswer a = answerTo(c.address);
        ASSERT_FALSE(a.chunks.empty());
        if (a.pin == ChunkVerdict::pinned) {
            EXPECT_EQ(a.chunks.front().chunk, stronghold);
        }
        const auto listed =
            std::find_if(a.chunks.begin(), a.chunks.end(),
                         [&](const eyeline::ChunkChance& k) { return k.chunk == stronghold; });
        ASSERT_NE(listed, a.chunks.end());
        EXPECT_GE(listed->chance, c.leastChance);
    }
}

// A world before 1.19, its stronghold in chunk (17, -100), with the
// version set to 1.19 or later: weighed at the chunks' corners alone,
// these facings pinned (18, -100). They fit the middles far better, and
// the answer says so and weighs both.
TEST(Answer, AVersionSetWrongPinsNoWrongChunk) {
    const std::string throws =
        "#-944.347/-2194.943/@-63.9/-607.318/-1697.634/@-83.5/234.606/-1564.275/@-121.9/"
        "247.957/-1561.314/@-133.9";
    const HuntAnswer wrong = answerTo(throws + "/:from1.19");
    ASSERT_FALSE(wrong.chunks.empty());
    EXPECT_EQ(wrong.chunks.front().chunk, (eyeline::Chunk{17, -100}));
    EXPECT_EQ(wrong.say.settingNote,
              eyeline::versionDoubtSentence(eyeline::GameVersion::before119));
    EXPECT_NE(wrong.say.settingNote.find("before 1.19"), std::string::npos);
    EXPECT_EQ(wrong.version, eyeline::GameVersion::notSure);
    // Set right, or not set, nothing is said of the version.
    for (const char* option : {"/:before1.19", ""}) {
        const HuntAnswer a = answerTo(throws + option);
        ASSERT_FALSE(a.chunks.empty());
        EXPECT_EQ(a.chunks.front().chunk, (eyeline::Chunk{17, -100})) << option;
        EXPECT_TRUE(a.say.settingNote.empty()) << option;
    }
}

// Facings read to 0.1 degree and off by a few tenths, claimed at a finer
// aim than that: the answer says so and takes the coarser aim they fit.
TEST(Answer, SaysWhenTheThrowsMissTheAimClaimed) {
    const std::string throws =
        "#-944.347/-2194.943/@-63.9/-607.318/-1697.634/@-83.5/234.606/-1564.275/@-121.9/"
        "247.957/-1561.314/@-133.9";
    const HuntAnswer fine = answerTo(throws + "/:aim0.03");
    EXPECT_NE(fine.say.settingNote.find("these throws are off by more than an aim of 0.03\u00B0 "
                                        "allows"),
              std::string::npos)
        << fine.say.settingNote;
    EXPECT_EQ(fine.say.settingNote, eyeline::aimDoubtSentence(0.03, 0.3));
    ASSERT_FALSE(fine.chunks.empty());
    EXPECT_EQ(fine.chunks.front().chunk, (eyeline::Chunk{17, -100}));
    // Claimed at 0.1, they fit.
    EXPECT_TRUE(answerTo(throws + "/:aim0.1").say.settingNote.empty());
}

TEST(Answer, RefusesWhatNoPlayerCanMean) {
    // A facing no game shows: its throw waits for one it does.
    const HuntAnswer facing = answerTo("#100/200/@1e30/900/400/@-30.1");
    EXPECT_EQ(facing.kind, AnswerKind::oneThrow);
    EXPECT_EQ(facing.say.unfinished,
              "The first throw is left out of the answer: its field says why a number in it is "
              "refused.");
    // Blanks and refusals each said as they are.
    EXPECT_EQ(answerTo("#100/200/@/900/400/@abc/1/2/3/4/5/6/7/abc").say.unfinished,
              "The first throw is left out of the answer until all of its numbers are given. The "
              "second and fourth throws are left out of the answer: their fields say why a number "
              "in each is refused.");
    // Throws that point beyond the world's edge: no location, no way there.
    const HuntAnswer edge = answerTo("#29999000/200/29999010/193/29999800/400/29999805/389");
    EXPECT_EQ(edge.kind, AnswerKind::beyondEdge);
    EXPECT_EQ(edge.say.answerBeyondEdge, eyeline::answerBeyondEdgeText);
    for (const std::string* text : {&edge.say.location, &edge.say.nether, &edge.say.way,
                                    &edge.say.next, &edge.say.console, &edge.say.dig}) {
        EXPECT_TRUE(text->empty()) << *text;
    }
    EXPECT_TRUE(edge.marks.empty());
    EXPECT_FALSE(edge.next.has_value());
}

// A facing's digits past the copied line's two decimals say nothing more:
// read at every digit, the chance of the reading cancelled to nothing and
// the throws could not be pinned. An exponent form reads at its digits.
TEST(Answer, ReadsAFacingNoFinerThanTheCopiedLine) {
    const std::string before = "#900/400/@-30/1100/-100/@";
    struct {
        const char* facing;
        const char* answersAs;
    } const cases[] = {
        {"-20.50000000000000000000", "-20.50"},
        {"-20.500", "-20.50"},
        {"-20.4999999999999964", "-20.50"},
        {"-2.05e1", "-20.5"},
        {"-2.050e1", "-20.50"},
        {"-205e-1", "-20.5"},
    };
    for (const auto& c : cases) {
        const HuntAnswer a = answerTo(before + c.facing);
        EXPECT_EQ(a.kind, AnswerKind::located) << c.facing;
        EXPECT_EQ(eyeline::answerRecord(a), eyeline::answerRecord(answerTo(before + c.answersAs)))
            << c.facing;
    }
}

// At the world's edge the spots for a second throw move in, and the
// advice gives the way to the spots it marks, not the usual walk and turn.
TEST(Answer, AdvisesTheSecondThrowByTheSpotsItMarksAtTheEdge) {
    const HuntAnswer facing = answerTo("#29999984/0/@-90");
    ASSERT_EQ(facing.kind, AnswerKind::oneThrow);
    ASSERT_EQ(facing.marks.size(), 2U);
    EXPECT_EQ(facing.say.next,
              "Next, throw an eye from (29999984, -299.5), 300 blocks from where you threw the "
              "first eye, facing 179.9\u00B0, or from (29999984, 300.5), 300 blocks, facing "
              "0.1\u00B0: the world's edge leaves no room to walk 600 blocks turned 30\u00B0 to "
              "either side of where the eye flew.");
    EXPECT_TRUE(facing.say.nextFarther.empty());
    // Thrown by hover block, moved in from the edge: each spot's own way,
    // the farther pair's too where the edge leaves it farther.
    const HuntAnswer hover = answerTo("#29999800/200/29999812/200");
    ASSERT_EQ(hover.marks.size(), 4U);
    EXPECT_NE(hover.say.next.find("the world's edge leaves no room"), std::string::npos)
        << hover.say.next;
    EXPECT_EQ(hover.say.nextFarther.rfind("Or, to need slightly fewer eyes on average, as far as "
                                          "the world's edge allows: from (",
                                          0),
              0U)
        << hover.say.nextFarther;
    // Away from the edge, the usual advice.
    EXPECT_NE(answerTo("#100/200/110/193")
                  .say.next.find("600 blocks from where you threw the "
                                 "first eye, turned 30\u00B0"),
              std::string::npos);
}

TEST(Answer, NotesAPitchOffTheEye) {
    const HuntAnswer a = answerTo("100/200/@-45.3,-10/900/400/@-30.1,-31.5");
    ASSERT_EQ(a.pitchNotes.size(), 2U);
    EXPECT_EQ(a.pitchNotes[0].rfind("The pitch -10 says", 0), 0U) << a.pitchNotes[0];
    EXPECT_TRUE(a.pitchNotes[1].empty());
}

TEST(Record, WritesEveryFieldOfTheAnswer) {
    const std::string waiting = eyeline::answerRecord(answerTo(""));
    EXPECT_EQ(waiting.rfind("{\"format\":2,\"kind\":\"waiting\",\"say\":{\"heading\":", 0), 0U);
    EXPECT_NE(waiting.find("\"pitchNotes\":[\"\",\"\"],\"verdicts\":[],\"used\":[],"
                           "\"leftOut\":-1,\"marks\":[],\"radius\":-1,\"samples\":[],"
                           "\"pin\":\"notClose\",\"next\":null,\"version\":\"notSure\","
                           "\"chunks\":[],\"dig\":null,\"suspects\":[],\"alsoLeftOut\":[]}"),
              std::string::npos)
        << waiting;
    // Every digit of a double, so that a reader draws what was worked out.
    const std::string worked = eyeline::answerRecord(answerTo("#100/200/110/193/900/400/905/389"));
    EXPECT_NE(worked.find("\"used\":[{\"throw\":0,\"from\":[100,200],\"toward\":[110,193],"
                          "\"byFacing\":false},{\"throw\":1,"),
              std::string::npos);
    EXPECT_NE(worked.find("\"radius\":202,"), std::string::npos);
    EXPECT_EQ(eyeline::unreadableRecord("Too \"long\"\n"),
              "{\"format\":2,\"kind\":\"unreadable\",\"error\":\"Too \\\"long\\\"\\u000a\"}");
}

}  // namespace
