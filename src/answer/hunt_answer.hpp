#ifndef EYELINE_HUNT_ANSWER_HPP
#define EYELINE_HUNT_ANSWER_HPP

// The page's whole answer to what its fields hold: which throws count, the
// likeliest chunks, every sentence it shows, the marks on its map, whether
// the stronghold is pinned and where to throw next. The entries go
// in as typed and the answer comes out as a value: the page, eyeline-hunt
// and the tests all take it from here. No input, no output, no state.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chunk_hunt.hpp"
#include "entry_ranges.hpp"

namespace eyeline {

// The most throws the page shows.
inline constexpr std::size_t maxThrows = 20;

// One throw as the page's fields hold it, each text as typed.
struct ThrowEntries {
    // Noted by the facing while the crosshair was on the eye, instead of
    // the hover block: then `facing` counts, and fields 2 and 3 do not.
    bool byFacing = false;
    // Where it was thrown from, x and z; the block its eye hovered above,
    // x and z.
    std::array<std::string, 4> fields;
    std::string facing;
    // The pitch that came with a pasted facing; empty for none.
    std::string pitch;
};

struct HuntEntries {
    // A steady aim claimed for throws noted by facing.
    bool steady = false;
    // The aim claimed for throws noted by facing, in degrees, over
    // `steady`; none for not sure, which reads them as real play makes
    // them.
    std::optional<double> aim;
    // The game's version, which says which block of its chunk an eye flies
    // toward; not sure unless the player says.
    GameVersion version = GameVersion::notSure;
    // The world places its strongholds otherwise than in the game's rings:
    // every spot within reach alike, and no eye taken to lead to the
    // nearest.
    bool anywhere = false;
    // In the order thrown; those past maxThrows are not read.
    std::vector<ThrowEntries> throws;
};

// What a field holds.
enum class FieldVerdict {
    blank = 0,
    number = 1,
    refused = 2,
    // A coordinate beyond the world's edge: left out like a refused entry,
    // no throw is made out there.
    beyondEdge = 3,
    // A facing that is a number, but one counting so many turns that its
    // hundredths are lost.
    facingOutOfRange = 4,
    // A position line copied outside the overworld, where no eye leads to
    // a stronghold: none of its numbers is a throw's.
    otherDimension = 5,
};

// A coordinate field's verdict: the console's judgement of the entry,
// blanks around it passed over, and the world's edge.
FieldVerdict judgePosition(std::string_view text);
// A facing field's: a number, of any turns short of losing its hundredths.
FieldVerdict judgeFacing(std::string_view text);

// A complete throw noted by its facing, as the answer reads it: where the
// player stood, the middle of the spot typed, and the facing as shown.
struct ReadFacing {
    PlanePoint spot;
    double facing;
};
// None for a throw noted by its hover block, or not complete.
std::optional<ReadFacing> readFacing(const ThrowEntries& entries);

enum class AnswerKind {
    waiting,     // nothing to say yet
    located,     // a most likely spot, with its distance
    unpinned,    // complete throws that cannot pin the stronghold down
    noFit,       // complete throws that cannot all be right
    oneThrow,    // one throw alone: where to throw the second
    beyondEdge,  // the throws point beyond the world's edge
};

// Every sentence the page may show, by name; empty where it has none to
// say.
struct AnswerTexts {
    std::string heading;
    std::string location;
    std::string spread;
    std::string assumption;
    std::string console;
    std::string behind;
    std::string nether;
    std::string way;
    std::string next;
    std::string nextFarther;
    std::string unfinished;
    std::string disagreement;
    std::string refusal;
    std::string waiting;
    std::string aim;
    std::string pinNote;
    std::string dig;
    std::string beyondEdge;
    std::string facingRange;
    std::string answerBeyondEdge;
    std::string chunk;
    std::string otherChunks;
    // A setting that the throws do not fit, and how the answer takes them.
    std::string settingNote;
    // Beside an entry that is a line copied outside the overworld.
    std::string copiedElsewhere;
};

// The names the page reads the texts by, in the record's order.
struct NamedText {
    std::string_view name;
    std::string AnswerTexts::*text;
};
extern const std::array<NamedText, 24> answerTextNames;

// What a mark on the map stands for.
enum class MarkKind { estimate, next, left, right, farLeft, farRight };

struct Mark {
    MarkKind kind;
    PlanePoint at;
};

// A throw the answer rests on, for the map.
struct UsedThrow {
    // Its place on the page, from 0.
    std::size_t index;
    // Its spot as typed, and a point on its sight line past the spot: its
    // hover block as typed, or 12 blocks along its facing.
    PlanePoint from;
    PlanePoint toward;
    bool byFacing;
};

// Which entry of a throw: where it was thrown, x and z; the block its eye
// hovered above, x and z; the facing.
enum class EntryField { fromX, fromZ, hoverX, hoverZ, facing };

// Why an entry is left out of the answer.
enum class EntryVerdict {
    refused,           // not wholly a number, as the console refuses it
    tooLong,           // longer than any number the console reads
    beyondEdge,        // a coordinate beyond the world's edge
    facingOutOfRange,  // a facing the game never shows
    otherDimension,    // a line copied outside the overworld
};

// An entry the answer leaves out: its throw's place on the page, from 0.
struct EntryLeftOut {
    std::size_t throwIndex;
    EntryField field;
    EntryVerdict verdict;
};

struct HuntAnswer {
    AnswerKind kind = AnswerKind::waiting;
    // Only what the page shows for these entries: the fixed texts
    // (fixedAnswerTexts) where they apply, empty where they do not.
    AnswerTexts say;
    // Each entry of the fields read that is left out, in the throws' order.
    std::vector<EntryLeftOut> leftOutEntries;
    // For each throw given: what its pitch says, empty unless it is noted
    // by facing with a pitch off the hovering eye.
    std::vector<std::string> pitchNotes;
    // The complete throws, in order, the one left out among them.
    std::vector<UsedThrow> used;
    // The page's index of the throw left out, as more likely a slip than
    // not or the one whose removal lets the others fit.
    std::optional<std::size_t> leftOut;
    // The page's indices of further throws left out with it, where the
    // others agree only without them all: none otherwise.
    std::vector<std::size_t> alsoLeftOut;
    std::vector<Mark> marks;
    // The 9-in-10 distance of a located answer, around the posterior's
    // mean.
    std::optional<double> radius;
    // Always empty: the chunks answer with no drawn points. Kept so that
    // the record's readers find the field they read.
    std::vector<PlanePoint> samples;
    // Whether a located answer's top chunk is pinned or rests on one
    // throw's line alone (unconfirmed); notYet otherwise.
    ChunkVerdict pin = ChunkVerdict::notYet;
    // The most likely chunks, most likely first, with their chances; none
    // where the throws cannot tell which is wrong, for then no chance is
    // for stating.
    std::vector<ChunkChance> chunks;
    // The top chunk's target block, where the location and the dig line
    // come from.
    std::optional<PlanePoint> dig;
    // When the throws cannot tell which one is wrong: the page's indices of
    // those that may be.
    std::vector<std::size_t> suspects;
    // The version the chunks were weighed for.
    GameVersion version = GameVersion::notSure;
    // Where to throw next; none once pinned, or where nothing tells.
    std::optional<PlanePoint> next;
};

// The answer to the entries given.
HuntAnswer answerHunt(const HuntEntries& entries);

// The texts that hold whatever the fields: a field's refusals, the
// heading, the assumption and the waiting note, for a reader to take once
// (eyeline-hunt --texts, the page as it opens); an answer holds each only
// where it is shown.
AnswerTexts fixedAnswerTexts();

}  // namespace eyeline

#endif
