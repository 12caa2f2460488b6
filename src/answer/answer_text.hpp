#ifndef EYELINE_ANSWER_TEXT_HPP
#define EYELINE_ANSWER_TEXT_HPP

// What the browser page says around its answer: the most likely spot and
// how far off it may be, what the console answers, throws that disagree,
// the Nether location, the way there and where to throw next. Every number
// in these sentences is written here, so that they read the same wherever
// eyeline is built. No input, no output.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "chunk_hunt.hpp"
#include "next_throw.hpp"
#include "sight_lines.hpp"
#include "way_there.hpp"

namespace eyeline {

// A value with `decimals` decimals, as printf's %f writes it; never "-0".
std::string fixed(double value, int decimals);

// "(x, z)" for a place the page names: six significant digits as the
// console writes locations, but whole blocks where six digits would drop
// one (1,000,000 and beyond): "(1406.67, -714.667)", "(1234568, 5)".
std::string writePlace(PlanePoint place);

// "first", "second", ... "tenth", then "11th", "12th", "21st": the throw
// numbered `number` from 1, in words that read in a sentence.
std::string ordinal(std::size_t number);

inline constexpr const char* estimateHeading = "The stronghold is most likely at:";

// "9 times in 10 it lies within 220 blocks of this point." for the region
// the throws bound.
std::string estimateSentence(const RegionSummary& region);

// What the 9-in-10 distance takes for granted.
inline constexpr const char* estimateAssumption =
    "This assumes each throw was noted as the instructions say: where you stood, and the block "
    "above which the eye hovered, 11 to 13 blocks from you, or the facing while the crosshair "
    "was on it.";

inline constexpr const char* cannotPinText =
    "These throws cannot pin the stronghold down yet: their sight lines are too near parallel, so "
    "it could lie anywhere far along them. A throw from farther to the side tells.";

// What the console program answers for two throws, written as it prints
// it: the crossing of the sight lines through the numbers as typed.
std::string consoleSentence(GroundPoint crossing);

// A warning that the console's crossing lies behind where the first, the
// second or both eyes were thrown; empty when it lies behind neither.
std::string behindWarning(bool behindFirst, bool behindSecond);

// Throws that the answer leaves out because some of their numbers are
// missing, by number from 1; empty when there are none.
std::string unfinishedNote(const std::vector<std::size_t>& numbers);

// The same, followed by the throws left out because a field refuses one
// of their numbers, `refused`, which wait for no more numbers but a mend.
std::string unfinishedNote(const std::vector<std::size_t>& numbers,
                           const std::vector<std::size_t>& refused);

// Throws that cannot all be right, by number from 1: `leftOut` the one
// throw that does not fit the others, more likely a slip than not or the
// one whose removal lets the others fit, or 0 (said to be far-fetched when
// it is among `farFetched`); else `farFetched` the throws whose hover block
// cannot lie 11 to 13 blocks from their spot; else `suspects` the throws
// any one of which may be the wrong one.
std::string disagreementText(const std::vector<std::size_t>& farFetched, std::size_t leftOut,
                             const std::vector<std::size_t>& suspects);

// disagreementText's for throws that do not fit the others, `leftOut`
// (numbered from 1), two or more, all left out together.
std::string notFittingText(const std::vector<std::size_t>& leftOut);

// Said instead of disagreementText's (or notFittingText's) of the throws
// `leftOut` (numbered from 1) when the others pin the stronghold without
// them: the pin holds, so the player is not asked to throw again.
std::string pinnedWithoutText(const std::vector<std::size_t>& leftOut);

// Which aim the chances assume for throws noted by facing: the standard
// deviation `aim`, in degrees, of most of them.
std::string aimSentence(double aim);

// "In the Nether: (179.134, -93.6093)"
std::string netherSentence(PlanePoint overworld);

// "1228 blocks from where you threw the second eye, facing -133.0°", from
// the throw numbered `from`.
std::string wayThereSentence(const WayThere& way, std::size_t from);

// "Next, throw an eye from (x, z), 96 blocks from where you threw the
// third eye, facing 12.5°."
std::string nextThrowSentence(PlanePoint spot, const WayThere& way, std::size_t from);

// A chance as the page states it: a whole percent, "over 99%" from 99.5%
// on and "under 1%" below 0.5%, so that the last bits of a chance, which
// may differ between machines, never show.
std::string percentOf(double chance);

// "Chunk (89, -47): 97% likely." for the most likely chunk.
std::string chunkSentence(const ChunkChance& top);

// "Next most likely: chunk (89, -48), 2%; chunk (88, -47), 1%." for the
// chunks listed after the first that hold 1% or more; empty for none.
std::string otherChunksSentence(const std::vector<ChunkChance>& listed);

// Said instead of where to throw next once the top chunk is pinned and no
// one throw alone puts it on top.
std::string chunkPinnedSentence(const ChunkChance& top);

// Said above where to throw next when the top chunk holds the chance to
// pin, but without the throw numbered `alone` the others put another on
// top: worded apart from a throw named as wrong, for this one may be right.
std::string chunkUnconfirmedSentence(const ChunkChance& top, std::size_t alone);

// Said above where to throw next, from `spot`, when the top chunk shows as
// over 99% likely but `throws` complete throws do not pin it yet: why the
// eye is still asked for.
std::string oneMoreThrowSentence(const ChunkChance& top, PlanePoint spot, std::size_t throws);

// Said instead of a spot to walk to when the newest throw, or a first
// throw alone, cannot be right: nothing tells where to walk.
inline constexpr const char* throwAgainText =
    "Next, throw again from where you stand, and note the new throw in place of the one that "
    "does not fit.";

// Said by a throw noted by facing whose pitch, `pitch` as typed, says the
// crosshair was not on the hovering eye.
std::string offEyeNote(const std::string& pitch);

// Where to dig once pinned: the block the place lies in, x and z rounded
// down as the game numbers blocks (-748.874 lies in block -749), and that
// block's chunk: "Dig down at block (1433, -749), in chunk (89, -47)."
std::string digSentence(PlanePoint place);

// Said by a field whose entry lies beyond the world's edge.
inline constexpr const char* beyondEdgeText =
    "This lies beyond the world's edge: the world ends 30,000,000 blocks from its centre.";

// Said by a facing field whose number counts so many turns that its
// hundredths are lost.
inline constexpr const char* facingRangeText =
    "This facing counts so many turns that its hundredths are lost: type the facing the F3 "
    "screen shows, between -180 and 180.";

// Said by the field that a position copied outside the overworld was
// pasted into, which takes none of its numbers.
inline constexpr const char* otherDimensionText =
    "Nothing was filled in: this position was copied outside the overworld (in the Nether or the "
    "End), where no eye leads to a stronghold. Copy it where you threw the eye.";

// Said by a field that holds such a position line whole, as an address
// may bring one.
inline constexpr const char* copiedElsewhereText =
    "This was copied outside the overworld (in the Nether or the End), where no eye leads to a "
    "stronghold. Copy the position where you threw the eye.";

// Said instead of a location when the throws point beyond the world's edge.
inline constexpr const char* answerBeyondEdgeText =
    "These throws point beyond the world's edge, 30,000,000 blocks from its centre, where no "
    "stronghold lies. Check the numbers (a lost minus sign, x and z swapped, a misread block).";

// The two sentences after a first throw alone, numbered `from`: the nearer
// pair of spots, then the farther pair.
std::string secondThrowSentence(const SecondSpots& spots, PlanePoint thrownFrom, std::size_t from);
std::string fartherSecondThrowSentence(const SecondSpots& spots, PlanePoint thrownFrom);

// Instead of those, where the world's edge has moved a pair of spots in
// from where the usual walk and turn would go: each spot's own distance and
// facing, and why they are not the usual ones. The farther pair's is
// empty where the edge leaves it no farther than the nearer.
std::string secondThrowAtEdgeSentence(const SecondSpots& spots, PlanePoint thrownFrom,
                                      std::size_t from);
std::string fartherSecondThrowAtEdgeSentence(const SecondSpots& spots, PlanePoint thrownFrom);

// A version set, whose target blocks the throws fit far worse than those
// of `better`, the other: the chunks are weighed as when not sure.
std::string versionDoubtSentence(GameVersion better);

// An aim claimed, `claimed` degrees, finer than the throws fit: the
// chances take `fitted`.
std::string aimDoubtSentence(double claimed, double fitted);

}  // namespace eyeline

#endif
