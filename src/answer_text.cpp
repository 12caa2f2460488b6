/*
 * Writes the page's sentences about a shown location: its spread, a behind warning, its Nether
 * location and the way there. Every number goes through fixed, which formats with snprintf's %f,
 * so the digits do not depend on how the program is built. blocks adds "block" or "blocks" to a
 * count. No function keeps state, so they may be called in any order.
 */
#include "answer_text.hpp"

#include <array>
#include <cstdio>

#include "coordinate_text.hpp"

namespace eyeline {

namespace {

// A value with `decimals` decimals, as printf's %f writes it; never "-0".
std::string fixed(double value, int decimals) {
    // 400 chars hold a sign, 309 integer digits, the point and the 0 or 1 decimals asked for here.
    std::array<char, 400> text{};  // %f of the largest double: 309 digits and more
    const int length = std::snprintf(text.data(), text.size(), "%.*f", decimals, value);
    std::string written(text.data(), static_cast<std::size_t>(length));
    // For example, -0.04 with one decimal prints "-0.0", which has only '-', '0' and '.', so the
    // sign is dropped.
    if (written.find_first_not_of("-0.") == std::string::npos && written[0] == '-') {
        written.erase(0, 1);  // a value that rounds to zero is just zero
    }
    return written;
}

// "1 block", "217 blocks": a whole number of blocks.
std::string blocks(double count) {
    const std::string digits = fixed(count, 0);
    // The check is on the rounded text, so a count of 0.6 prints "1" and reads "1 block".
    return digits + (digits == "1" ? " block" : " blocks");
}

}  // namespace

std::string spreadSentence(const AnswerSpread& spread) {
    if (!spread.nineInTen) {
        return cannotPinText;
    }
    return "9 times in 10 it lies within " + blocks(*spread.nineInTen) + " of this point.";
}

bool isFarSpread(const AnswerSpread& spread) {
    // No distance is never far, and exactly 100 blocks is not over farSpread.
    return spread.nineInTen && *spread.nineInTen > farSpread;
}

std::string behindWarning(bool behindFirst, bool behindSecond) {
    if (!behindFirst && !behindSecond) {
        return {};
    }
    const char* which = behindFirst && behindSecond ? "both eyes were"
                        : behindFirst               ? "the first eye was"
                                                    : "the second eye was";
    return std::string("The sight lines cross behind where ") + which +
           " thrown, so the two eyes cannot both point at this stronghold. Check the "
           "coordinates (a lost minus sign, x and z swapped), or the two eyes point at "
           "different strongholds.";
}

std::string netherSentence(GroundPoint overworld) {
    return "In the Nether: " + writeLocation(netherLocation(overworld));
}

std::string wayThereSentence(const WayThere& way) {
    return blocks(way.blocks) + " from where you threw the second eye, facing " +
           fixed(way.facing, 1) + "\u00B0";
}

}  // namespace eyeline
