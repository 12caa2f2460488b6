// The copied position line read: what each kind of clipboard text tells
// the hunt, and that anything else, however close to the line, tells
// nothing.

#include "copied_line.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using eyeline::CopyKind;
using eyeline::readCopiedLine;

// A copy in the dimension given, with the numbers given.
std::string copied(const std::string& dimension, const std::string& numbers) {
    // Every case shares this command prefix, so cases differ only in dimension and numbers; e.g.
    // copied("the_end", "1.00 64.00 2.00 3.00 -31.00") gives "/execute in game:the_end run tp @s
    // 1.00 64.00 2.00 3.00 -31.00". Cases that alter the namespace, command or target are written
    // out in full instead.
    return "/execute in game:" + dimension + " run tp @s " + numbers;
}

// The expected reading of one copy: its kind, and the x, z, facing and pitch fields as the exact
// text copied, so the reader must hand back the digits untouched.
struct ReadCase {
    const char* what;
    std::string text;
    CopyKind kind;
    const char* x;
    const char* z;
    const char* facing;
    const char* pitch;
};

// Together the cases mark the pitch bands shown here: -10 to -90 reads as a throw and 60 to 90 as
// standing, while the Nether copy reads as nether at a throw's pitch.
TEST(CopiedLine, ReadsWhatEachCopyTells) {
    const ReadCase cases[] = {
        {"a throw, the crosshair on the eye",
         copied("overworld", "-245.30 64.00 1002.70 -124.40 -31.20"), CopyKind::eyeThrow, "-245.30",
         "1002.70", "-124.40", "-31.20"},
        {"the older form, one-decimal angles",
         copied("overworld", "100.50 70.00 200.50 -45.3 -31.2"), CopyKind::eyeThrow, "100.50",
         "200.50", "-45.3", "-31.2"},
        {"a facing counting turns, passed as copied",
         copied("overworld", "100.50 70.00 200.50 466.30 -31.20"), CopyKind::eyeThrow, "100.50",
         "200.50", "466.30", "-31.20"},
        {"the highest pitch of a throw", copied("overworld", "1.00 70.00 2.00 10.00 -10.00"),
         CopyKind::eyeThrow, "1.00", "2.00", "10.00", "-10.00"},
        {"straight up", copied("overworld", "1.00 70.00 2.00 10.00 -90.00"), CopyKind::eyeThrow,
         "1.00", "2.00", "10.00", "-90.00"},
        {"looking steeply down", copied("overworld", "300.70 64.00 -80.20 12.00 60.00"),
         CopyKind::standing, "300.70", "-80.20", "12.00", "60.00"},
        {"straight down", copied("overworld", "300.70 64.00 -80.20 12.00 90.00"),
         CopyKind::standing, "300.70", "-80.20", "12.00", "90.00"},
        {"in the Nether, looking up", copied("the_nether", "37.50 40.00 -12.25 5.00 -31.00"),
         CopyKind::nether, "37.50", "-12.25", "5.00", "-31.00"},
        {"at the world's edge", copied("overworld", "-30000000.00 64.00 30000000 1.00 -31.00"),
         CopyKind::eyeThrow, "-30000000.00", "30000000", "1.00", "-31.00"},
        {"blanks and a line ending at the ends, several spaces between",
         "  " + copied("overworld", "1.00  70.00 2.00 3.00 -31.00") + "\r\n", CopyKind::eyeThrow,
         "1.00", "2.00", "3.00", "-31.00"},
    };
    // The trace names the failing case, since all cases share one test.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = readCopiedLine(c.text);
        // Asserting stops this case before read is dereferenced when the line is refused.
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->kind, c.kind);
        // Fields compare as text, so "466.30" stays a facing counting turns and "-45.3" keeps its
        // one decimal rather than being normalised.
        EXPECT_EQ(read->x, c.x);
        EXPECT_EQ(read->z, c.z);
        EXPECT_EQ(read->facing, c.facing);
        EXPECT_EQ(read->pitch, c.pitch);
        // The value must equal std::stod of the same text exactly, e.g. "-30000000.00" gives -3e7
        // with no rounding of its own.
        EXPECT_EQ(read->xValue, std::stod(c.x));
        EXPECT_EQ(read->zValue, std::stod(c.z));
    }
}

// Each text here is close to a real copy but breaks one rule: number form, field count,
// whitespace, pitch band, dimension, command or length.
TEST(CopiedLine, TellsNothingForAnythingElse) {
    // Five hundred numbers after the prefix, far more than the five a copy holds.
    std::string fiveHundredFields = "/execute in game:overworld run tp @s";
    for (int i = 0; i < 500; ++i) {
        fiveHundredFields += " 1.00";
    }
    // A valid line with 0xff, NUL and 0x01 appended; the length argument keeps the embedded NUL,
    // which building from a plain literal would cut off.
    const std::string bytes =
        copied("overworld", "1.00 70.00 2.00 3.00 -31.00") + std::string("\xff\x00\x01", 3);
    // The last case pads a valid line with longestCopiedLine spaces, so blanks that are allowed at
    // the ends still push it past the length limit.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"prose", "hello world"},
        {"a position alone", "-245.30 64.00 1002.70"},
        {"nan", copied("overworld", "nan 64.00 2.00 3.00 -31.00")},
        {"an exponent beyond a double", copied("overworld", "1e400 64.00 2.00 3.00 -31.00")},
        {"an exponent at all", copied("overworld", "1e2 64.00 2.00 3.00 -31.00")},
        {"inf", copied("overworld", "1.00 64.00 inf 3.00 -31.00")},
        {"a plus sign", copied("overworld", "+1.00 64.00 2.00 3.00 -31.00")},
        {"a hexadecimal number", copied("overworld", "0x10 64.00 2.00 3.00 -31.00")},
        {"a decimal comma", copied("overworld", "1,00 64.00 2.00 3.00 -31.00")},
        {"a point with no digits after it", copied("overworld", "1. 64.00 2.00 3.00 -31.00")},
        {"more digits than the world has", copied("overworld", "123456789.00 64 2 3 -31")},
        {"500 fields", fiveHundredFields},
        {"a number missing", copied("overworld", "1.00 64.00 2.00 3.00")},
        {"a number too many", copied("overworld", "1.00 64.00 2.00 3.00 -31.00 7.00")},
        {"binary bytes", bytes},
        {"a line break inside", copied("overworld", "1.00 64.00\n2.00 3.00 -31.00")},
        {"a tab between", copied("overworld", "1.00\t64.00 2.00 3.00 -31.00")},
        {"beyond the world's edge", copied("overworld", "30000000.01 64.00 2.00 3.00 -31.00")},
        {"a pitch past straight up", copied("overworld", "1.00 64.00 2.00 3.00 -90.01")},
        {"a pitch past straight down", copied("overworld", "1.00 64.00 2.00 3.00 90.01")},
        {"looking level: neither a throw nor a look down",
         copied("overworld", "1.00 64.00 2.00 3.00 0.00")},
        {"just below a throw's pitch", copied("overworld", "1.00 64.00 2.00 3.00 -9.99")},
        {"just above a look down", copied("overworld", "1.00 64.00 2.00 3.00 59.99")},
        {"another dimension", copied("the_end", "1.00 64.00 2.00 3.00 -31.00")},
        {"no namespace", "/execute in overworld run tp @s 1.00 64.00 2.00 3.00 -31.00"},
        {"capitals in the dimension", copied("Overworld", "1.00 64.00 2.00 3.00 -31.00")},
        {"another command", "/execute in game:overworld run tp @p 1.00 64.00 2.00 3.00 -31.00"},
        {"another target", "/execute in game:overworld run tp @a 1.00 64.00 2.00 3.00 -31.00"},
        {"longer than any copy", copied("overworld", "1.00 64.00 2.00 3.00 -31.00") +
                                     std::string(eyeline::longestCopiedLine, ' ')},
    };
    // Any partial match must still give an empty optional, not a reading with some fields filled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(readCopiedLine(c.text).has_value());
    }
}

}  // namespace
