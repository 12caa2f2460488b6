/*
 * Writes the English sentences of the page's answer: number-formatting helpers first, then one
 * function per sentence, each assembling its words from the places, chunks, chances and throw
 * numbers it is given. Throws are named by ordinal from 1, and places go through writePlace, so
 * every sentence writes a throw and a coordinate the same way. Most functions return a whole
 * sentence ending in a full stop; a few return an empty string where there is nothing to say, and
 * wayThereSentence returns a phrase for another sentence to wrap.
 */
#include "answer_text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "coordinate_text.hpp"

namespace eyeline {

// Writes `value` with `decimals` places as %f does, then turns a negative value that rounds to
// zero into plain zero: -0.04 at one place prints "-0.0", which holds only minus signs, zeros and
// a point, and comes back as "0.0".
std::string fixed(double value, int decimals) {
    std::array<char, 400> text{};  // %f of the largest double: 309 digits and more
    const int length = std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    std::string written(text.data(), static_cast<std::size_t>(length));
    if (written.find_first_not_of("-0.") == std::string::npos && written[0] == '-') {
        written.erase(0, 1);  // a value that rounds to zero is just zero
    }
    return written;
}

namespace {

// "1 block", "217 blocks": a whole number of blocks.
std::string blocks(double count) {
    // The word follows the digits written, not the value, so counts that round to 1, such as 0.6
    // or 1.4, take the singular.
    const std::string digits = fixed(count, 0);
    return digits + (digits == "1" ? " block" : " blocks");
}

// Six significant digits as the console writes a coordinate; from
// 1,000,000 on, where that would drop a block, the whole block.
std::string placeCoordinate(double value) {
    // %.6g would write 1234567 as "1.23457e+06" and lose the ones digit, hence whole blocks from a
    // million on; below that, 123456.7 comes out as "123457".
    if (std::fabs(value) >= 1e6) {
        return fixed(value, 0);
    }
    std::array<char, 32> text{};  // "-999999" or "-1.23457e-05": a dozen characters
    const int length = std::snprintf(text.data(), text.size(), "%.6g", value);
    std::string written(text.data(), static_cast<std::size_t>(length));
    // %.6g writes negative zero as "-0", which the place shows as 0.
    return written == "-0" ? "0" : written;
}

std::string facing(const WayThere& way) { return fixed(way.facing, 1) + "\u00B0"; }

// "the first", "the first and third", "the first, second and third".
std::string listed(const std::vector<std::size_t>& numbers, const char* joiner) {
    // The joiner goes only before the last number, with ", " before the others: {1, 2, 3} with "
    // and " gives "the first, second and third", and one number gives "the first".
    std::string list;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            list += i + 1 == numbers.size() ? joiner : ", ";
        }
        list += ordinal(numbers[i]);
    }
    return "the " + list;
}

std::string capitalised(std::string text) {
    // Only an ASCII lowercase first letter is raised; any other first character is left as it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

std::string throwsWord(const std::vector<std::size_t>& numbers) {
    return numbers.size() == 1 ? " throw" : " throws";
}

std::string chunkName(Chunk chunk) {
    return "(" + std::to_string(chunk.x) + ", " + std::to_string(chunk.z) + ")";
}

}  // namespace

std::string writePlace(PlanePoint place) {
    return '(' + placeCoordinate(place.x) + ", " + placeCoordinate(place.z) + ')';
}

std::string ordinal(std::size_t number) {
    static constexpr std::array<const char*, 10> words = {"first", "second", "third",   "fourth",
                                                          "fifth", "sixth",  "seventh", "eighth",
                                                          "ninth", "tenth"};
    // Numbers 1 to 10 are words. Others take digits and a suffix, with 11 to 13 in the last two
    // digits taking "th": 21 is "21st", 112 is "112th", and 0 falls through to "0th".
    if (number >= 1 && number <= words.size()) {
        return words.at(number - 1);
    }
    const std::size_t lastTwo = number % 100;
    const std::size_t last = number % 10;
    const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                         : last == 1                      ? "st"
                         : last == 2                      ? "nd"
                         : last == 3                      ? "rd"
                                                          : "th";
    return std::to_string(number) + suffix;
}

std::string estimateSentence(const RegionSummary& region) {
    return "9 times in 10 it lies within " + blocks(region.nineInTen) + " of this point.";
}

std::string consoleSentence(GroundPoint crossing) {
    // An unlocated crossing gets its own sentence, so writeLocation is reached only with a located
    // one.
    if (!isLocated(crossing)) {
        return "For these numbers the eyeline console program finds no location: the sight lines "
               "through the numbers as typed do not cross at one point.";
    }
    return "For these numbers the eyeline console program answers " + writeLocation(crossing) +
           ", where the sight lines through the numbers as typed cross.";
}

std::string behindWarning(bool behindFirst, bool behindSecond) {
    // Empty when neither eye lies behind the crossing; otherwise the wording names whichever eye,
    // or both.
    if (!behindFirst && !behindSecond) {
        return {};
    }
    const char* which = behindFirst && behindSecond ? "both eyes were"
                        : behindFirst               ? "the first eye was"
                                                    : "the second eye was";
    return std::string("Those sight lines cross behind where ") + which +
           " thrown, so the two eyes cannot both point there. Check the coordinates (a lost minus "
           "sign, x and z swapped), or the two eyes point at different strongholds.";
}

std::string unfinishedNote(const std::vector<std::size_t>& numbers) {
    if (numbers.empty()) {
        return {};
    }
    return capitalised(listed(numbers, " and ")) + throwsWord(numbers) +
           (numbers.size() == 1
                ? " is left out of the answer until all of its numbers are given."
                : " are left out of the answer until all of their numbers are given.");
}

// Adds the refused throws' sentence after the unfinished one, with a space between them only when
// the unfinished note is not empty, so either can stand alone.
std::string unfinishedNote(const std::vector<std::size_t>& numbers,
                           const std::vector<std::size_t>& refused) {
    std::string note = unfinishedNote(numbers);
    if (refused.empty()) {
        return note;
    }
    return note + (note.empty() ? "" : " ") + capitalised(listed(refused, " and ")) +
           throwsWord(refused) +
           (refused.size() == 1
                ? " is left out of the answer: its field says why a number in it is refused."
                : " are left out of the answer: their fields say why a number in each is "
                  "refused.");
}

std::string disagreementText(const std::vector<std::size_t>& farFetched, std::size_t leftOut,
                             const std::vector<std::size_t>& suspects) {
    const char* check = " (a lost minus sign, x and z swapped, a misread block)";
    // The cases are tried in order and the first match wins: a left-out throw that is also
    // far-fetched, any left-out throw, far-fetched throws with none left out, more than one
    // suspect, and otherwise the general sentence. leftOut counts from 1, so 0 means no throw is
    // left out; a single suspect also gets the general sentence.
    const bool leftOutFarFetched =
        std::find(farFetched.begin(), farFetched.end(), leftOut) != farFetched.end();
    if (leftOut > 0 && leftOutFarFetched) {
        return capitalised(listed({leftOut}, "")) +
               " throw has its hover block too near or too far from where the eye was thrown: an "
               "eye flies 11 to 13 blocks. The answer leaves it out. Check its numbers" +
               check + ".";
    }
    if (leftOut > 0) {
        return capitalised(listed({leftOut}, "")) +
               " throw does not fit the others, so the answer leaves it out and shows what the "
               "others give. Check its numbers" +
               check +
               ", or throw again: its eye may have been read while still moving, or lead to "
               "another stronghold.";
    }
    if (!farFetched.empty()) {
        return capitalised(listed(farFetched, " and ")) + throwsWord(farFetched) +
               (farFetched.size() == 1 ? " has its" : " have their") +
               " hover block too near or too far from where the eye was thrown: an eye flies 11 "
               "to 13 blocks. Check " +
               (farFetched.size() == 1 ? "its" : "their") + " numbers" + check + ".";
    }
    if (suspects.size() > 1) {
        return "No point fits every throw, and leaving out any one of " + listed(suspects, " or ") +
               " throws lets the others fit. Check their numbers" + check +
               ", or throw again to tell which is wrong.";
    }
    return std::string(
               "No point fits every throw: the sight lines miss each other, or cross "
               "behind where an eye was thrown. Check the numbers") +
           check + ", or the eyes point at different strongholds.";
}

std::string notFittingText(const std::vector<std::size_t>& leftOut) {
    if (leftOut.size() == 1) {
        // A single left-out throw reads as disagreementText's left-out case, with no far-fetched
        // throws to match it against.
        return disagreementText({}, leftOut.front(), {});
    }
    return capitalised(listed(leftOut, " and ")) +
           " throws do not fit the others, so the answer leaves them out and shows what the "
           "others give. Check their numbers (a lost minus sign, x and z swapped, a misread "
           "block), or throw again: their eyes may have been read while still moving, or lead to "
           "another stronghold.";
}

std::string pinnedWithoutText(const std::vector<std::size_t>& leftOut) {
    if (leftOut.size() == 1) {
        return capitalised(listed(leftOut, "")) +
               " throw does not fit the others, so the answer leaves it out. The others pin the "
               "stronghold without it, so no throw again is needed; its eye may have been read "
               "while still moving, or lead to another stronghold.";
    }
    return capitalised(listed(leftOut, " and ")) +
           " throws do not fit the others, so the answer leaves them out. The others pin the "
           "stronghold without them, so no throw again is needed; their eyes may have been read "
           "while still moving, or lead to another stronghold.";
}

std::string aimSentence(double aim) {
    // Two decimals below 0.1 and one from there on, so 0.03 is written "0.03°" and 0.3 is "0.3°";
    // an aim no coarser than steadyAim takes the first sentence.
    const std::string degrees = fixed(aim, aim < 0.1 ? 2 : 1) + "\u00B0";
    if (aim <= steadyAim) {
        return "For throws noted by facing, the chances assume a steady aim, off by " + degrees +
               " or so, now and then more: if your aim was quicker, they are too sure.";
    }
    return "For throws noted by facing, the chances assume an aim off by " + degrees +
           " or so, now and then more; a steady aim, off by " + fixed(steadyAim, 1) +
           "\u00B0 or so, makes them surer.";
}

std::string netherSentence(PlanePoint overworld) {
    return "In the Nether: " + writePlace(netherLocation(overworld));
}

// No full stop: nextThrowSentence wraps this phrase in its own sentence.
std::string wayThereSentence(const WayThere& way, std::size_t from) {
    return blocks(way.blocks) + " from where you threw the " + ordinal(from) + " eye, facing " +
           facing(way);
}

std::string nextThrowSentence(PlanePoint spot, const WayThere& way, std::size_t from) {
    return "Next, throw an eye from " + writePlace(spot) + ", " + wayThereSentence(way, from) + ".";
}

std::string digSentence(PlanePoint place) {
    // Rounded down, not to the nearest: block -749 runs from -749 to -748.
    const double blockX = std::floor(place.x);
    const double blockZ = std::floor(place.z);
    // chunkHolding is given the floored block, so the chunk named is the one holding the block
    // named: x = -748.5 gives block -749.
    return "Dig down at block (" + fixed(blockX, 0) + ", " + fixed(blockZ, 0) + "), in chunk " +
           chunkName(chunkHolding(blockX, blockZ)) + ".";
}

std::string secondThrowSentence(const SecondSpots& spots, PlanePoint thrownFrom, std::size_t from) {
    // The two spots are secondTurn degrees to either side of the first eye's flight, and each
    // facing is taken from the first throw's spot toward that spot.
    return "Next, throw an eye from " + writePlace(spots.left) + " or from " +
           writePlace(spots.right) + ": " + blocks(spots.walk) + " from where you threw the " +
           ordinal(from) + " eye, turned " + fixed(secondTurn, 0) +
           "\u00B0 to the left of where it flew (facing " +
           facing(wayThere(thrownFrom, spots.left)) + ") or to the right (facing " +
           facing(wayThere(thrownFrom, spots.right)) + ").";
}

std::string fartherSecondThrowSentence(const SecondSpots& spots, PlanePoint thrownFrom) {
    return "Or, to need slightly fewer eyes on average, walk " + blocks(secondWalkFar) +
           " turned " + fixed(secondTurnFar, 0) + "\u00B0 to the left, to " +
           writePlace(spots.farLeft) + " (facing " + facing(wayThere(thrownFrom, spots.farLeft)) +
           "), or to the right, to " + writePlace(spots.farRight) + " (facing " +
           facing(wayThere(thrownFrom, spots.farRight)) + ").";
}

namespace {

// "(x, z), 300 blocks from where you threw the first eye, facing 179.9°" and
// "(x, z), 300 blocks, facing 0.1°": where `from` is 0, the throw is not
// named again.
std::string spotAndWay(PlanePoint spot, PlanePoint thrownFrom, std::size_t from) {
    // The throw is named only for the first spot in a sentence; passing 0 for later spots keeps
    // the sentence from repeating it.
    const WayThere way = wayThere(thrownFrom, spot);
    const std::string thrown =
        from == 0 ? "" : " from where you threw the " + ordinal(from) + " eye";
    return writePlace(spot) + ", " + blocks(way.blocks) + thrown + ", facing " + facing(way);
}

// Exact comparison of both coordinates, with no tolerance.
bool isSamePlace(PlanePoint a, PlanePoint b) { return a.x == b.x && a.z == b.z; }

}  // namespace

std::string secondThrowAtEdgeSentence(const SecondSpots& spots, PlanePoint thrownFrom,
                                      std::size_t from) {
    return "Next, throw an eye from " + spotAndWay(spots.left, thrownFrom, from) + ", or from " +
           spotAndWay(spots.right, thrownFrom, 0) + ": the world's edge leaves no room to walk " +
           blocks(secondWalk) + " turned " + fixed(secondTurn, 0) +
           "\u00B0 to either side of where the eye flew.";
}

std::string fartherSecondThrowAtEdgeSentence(const SecondSpots& spots, PlanePoint thrownFrom) {
    // When both far spots sit exactly on the near ones, the farther offer would repeat the first
    // sentence, so nothing is said.
    if (isSamePlace(spots.farLeft, spots.left) && isSamePlace(spots.farRight, spots.right)) {
        return {};
    }
    return "Or, to need slightly fewer eyes on average, as far as the world's edge allows: from " +
           spotAndWay(spots.farLeft, thrownFrom, 0) + ", or from " +
           spotAndWay(spots.farRight, thrownFrom, 0) + ".";
}

std::string percentOf(double chance) {
    // Written as !(chance >= 0.005) so that a NaN chance, which compares false, also reads as
    // under 1%.
    if (!(chance >= 0.005)) {
        return "under 1%";
    }
    // Between these bounds the chance is rounded half up to whole percents: 0.005 gives 1%, 0.125
    // gives 13%, and 0.994 gives 99%.
    if (chance >= 0.995) {
        return "over 99%";
    }
    // Whole percents, rounded half up: the chance is no finer than that.
    return fixed(std::floor(chance * 100.0 + 0.5), 0) + "%";
}

std::string chunkSentence(const ChunkChance& top) {
    return "Chunk " + chunkName(top.chunk) + ": " + percentOf(top.chance) + " likely.";
}

std::string otherChunksSentence(const std::vector<ChunkChance>& listed) {
    std::string others;
    // Starts at 1 because the first chunk listed, the most likely, has a sentence of its own; with
    // nothing at 0.5% or more after it, the result is empty.
    for (std::size_t i = 1; i < listed.size(); ++i) {
        if (listed[i].chance < 0.005) {
            break;  // most likely first: the rest are rarer still
        }
        others += (others.empty() ? "" : "; ") + std::string("chunk ") +
                  chunkName(listed[i].chunk) + ", " + percentOf(listed[i].chance);
    }
    return others.empty() ? "" : "Next most likely: " + others + ".";
}

std::string chunkPinnedSentence(const ChunkChance& top) {
    return "The stronghold is pinned to chunk " + chunkName(top.chunk) + ", " +
           percentOf(top.chance) +
           " likely, and leaving out any one throw the others still put it there. No more throws "
           "are needed.";
}

std::string chunkUnconfirmedSentence(const ChunkChance& top, std::size_t alone) {
    // `alone` is the ordinal, from 1, of the one throw whose sight line puts the chunk on top.
    return "Close: chunk " + chunkName(top.chunk) + " is " + percentOf(top.chance) +
           " likely, but only the " + ordinal(alone) +
           " throw's sight line puts it on top, and one wrong number would move it. One more "
           "throw, from the side, confirms it before you dig.";
}

std::string oneMoreThrowSentence(const ChunkChance& top, PlanePoint spot, std::size_t throws) {
    // Exactly three throws get the reason that two small errors may mislead them; any other count
    // gets the plainer reason.
    const char* why = throws == 3 ? ", but three throws are not enough to dig on: two small errors "
                                    "together can lead them astray. "
                                  : ", but not sure enough yet to dig on. ";
    return "Chunk " + chunkName(top.chunk) + " is " + percentOf(top.chance) + " likely" + why +
           "One more throw, from " + writePlace(spot) + ", confirms it.";
}

std::string offEyeNote(const std::string& pitch) {
    return "The pitch " + pitch +
           " says the crosshair was not on the hovering eye (it is on the eye at about -31.5), so "
           "this facing counts for less. Aim at the eye and copy the position again.";
}

std::string versionDoubtSentence(GameVersion better) {
    // Only from119 counts as later: any other `better`, notSure included, is worded as if the game
    // before 1.19 fits.
    const bool later = better == GameVersion::from119;
    const std::string fits = later ? "1.19 or later" : "before 1.19";
    const std::string set = later ? "before 1.19" : "1.19 or later";
    return "These throws fit the game " + fits + " far better than the version chosen, " + set +
           ": check it. Until it is right, the chunks are weighed as when the version is not "
           "sure.";
}

namespace {

// An aim in degrees as the page names it: 0.3, 0.03.
std::string aimDegrees(double aim) { return fixed(aim, aim < 0.1 ? 2 : 1) + "\u00B0"; }

}  // namespace

std::string aimDoubtSentence(double claimed, double fitted) {
    // Both aims are written the way aimSentence writes one, with two decimals below 0.1.
    return "Check the aim: these throws are off by more than an aim of " + aimDegrees(claimed) +
           " allows. The chances take them as aimed to " + aimDegrees(fitted) + ".";
}

}  // namespace eyeline
