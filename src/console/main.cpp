// eyeline: asks for two throws of an eye of ender and prints where their
// sight lines cross, which is where the stronghold lies.

#include <csignal>
#include <cstdint>
#include <ios>
#include <iostream>
#include <limits>
#include <locale>
#include <optional>
#include <string>

#include "coordinate_text.hpp"
#include "sight_lines.hpp"

namespace {

using eyeline::GroundPoint;
using eyeline::Observation;

constexpr const char* instructionBox[] = {
    "**************************************************************",
    "*                  INSTRUCTIONS FOR USE:                     *",
    "* 1.  Craft two eyes of ender (one if you're feeling lucky). *",
    "*     These are crafted by combining an ender pearl and a    *",
    "*     blaze powder.  Ender pearls are dropped by Endermen    *",
    "*     and blaze powders are crafted from blaze rods, dropped *",
    "*     by blazes in the Nether.                               *",
    "* 2.  Stand in a spot where you can see the surrounding      *",
    "*     terrain and take note of your current x and z          *",
    "*     coordinates (accessible by pressing F3).               *",
    "* 3.  Throw an eye of ender by right-clicking while it is    *",
    "*     in your hand.  Take note of the x and z coordinates of *",
    "*     the block above which it hovers (not necessarily the   *",
    "*     one on which it lands).                                *",
    "* 4.  Travel to a distant location and repeat steps 2 and 3. *",
    "* 5.  Input the coordinates into this program and it will    *",
    "*     tell you where to find a stronghold!                   *",
    "* NOTE: If the two locations you choose are close to two     *",
    "*       different strongholds, the result will be nonsense.  *",
    "*       In each map, 3 strongholds exist, centered around    *",
    "*       the origin at 120 degree increments.                 *",
    "**************************************************************",
};

// Every line ending of the box and of the result goes out with a flush, so
// the player sees each line at once even when output is not a terminal.
void writeLine(const char* text) { std::cout << text << std::endl; }

void showInstructions() {
    std::cout << std::endl;
    for (const char* line : instructionBox) {
        writeLine(line);
    }
    std::cout << std::endl;
}

// A moment to read the box before the first question. Counted, not timed;
// the volatile counter keeps the optimiser from removing the count.
void pauseToRead() {
    volatile std::int32_t counter = 0;
    while (counter < 500000000) {
        counter = counter + 1;
    }
}

// Reads one entry the way `>>` reads a string: blanks before it skipped, the
// blank after it left for the next read. Empty when input ends first.
// Characters beyond one more than the longest number are counted out but
// not kept: that is enough for the entry to be refused, and an endless
// entry takes no more memory than a short one.
std::optional<std::string> readEntry(std::istream& in) {
    const std::istream::sentry ready(in);  // flushes the prompt, skips blanks
    if (!ready) {
        return std::nullopt;
    }
    using Traits = std::istream::traits_type;
    const auto& blanks = std::use_facet<std::ctype<char>>(in.getloc());
    std::streambuf& source = *in.rdbuf();
    std::string entry;
    for (auto c = source.sgetc();; c = source.snextc()) {
        if (Traits::eq_int_type(c, Traits::eof())) {
            in.setstate(std::ios::eofbit);
            break;
        }
        const char character = Traits::to_char_type(c);
        if (blanks.is(std::ctype_base::space, character)) {
            break;
        }
        if (entry.size() <= eyeline::maxEntryLength) {
            entry.push_back(character);
        }
    }
    return entry;
}

// Asks until an entry reads as a number. Empty when input ends first.
std::optional<float> askCoordinate(const char* label) {
    for (;;) {
        std::cout << label;
        const auto entry = readEntry(std::cin);
        if (!entry) {
            return std::nullopt;
        }
        if (const auto value = eyeline::readCoordinate(*entry)) {
            return value;
        }
        // The rest of the line may hold more of the same mistake; start clean.
        std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        std::cout << eyeline::refusalText << '\n';
    }
}

std::optional<GroundPoint> askPoint(const char* question) {
    std::cout << question;
    const auto x = askCoordinate("x: ");
    if (!x) {
        return std::nullopt;
    }
    const auto z = askCoordinate("z: ");
    if (!z) {
        return std::nullopt;
    }
    return GroundPoint{*x, *z};
}

std::optional<Observation> askThrow(const char* fromQuestion, const char* landedQuestion) {
    const auto thrownFrom = askPoint(fromQuestion);
    if (!thrownFrom) {
        return std::nullopt;
    }
    const auto landedAt = askPoint(landedQuestion);
    if (!landedAt) {
        return std::nullopt;
    }
    return Observation{*thrownFrom, *landedAt};
}

void showLocation(GroundPoint stronghold) {
    std::cout << "\n\nThe stronghold is located at:\n\n     " << eyeline::writeLocation(stronghold)
              << ".  Enjoy!";
    std::cout << std::endl << std::endl;
}

void showNoCrossing() {
    std::cout << "\n\n";
    writeLine(eyeline::noCrossingText);
    writeLine(eyeline::noCrossingAdvice);
    std::cout << std::endl;
}

// Keeps the answer on screen until the player enters something that is not
// blank, whatever it is, or input ends.
void waitForClosingEntry() { readEntry(std::cin); }

int run() {
    showInstructions();
    pauseToRead();

    const auto first = askThrow("\nFrom where did you throw the first eye of ender?\n",
                                "\nWhere did the first eye of ender land?\n");
    const auto second = first ? askThrow("\nFrom where did you throw the second eye of ender?\n",
                                         "\nWhere did the second eye of ender land?\n")
                              : std::nullopt;
    if (!second) {
        // A location from made-up coordinates would send the player astray.
        std::cout << '\n';
        std::cerr << "eyeline: input ended before all eight coordinates were entered; "
                     "no location computed."
                  << '\n';
        return 1;
    }

    const GroundPoint stronghold = eyeline::intersectSightLines(*first, *second);
    const bool located = eyeline::isLocated(stronghold);
    if (located) {
        showLocation(stronghold);
    } else {
        showNoCrossing();
    }
    waitForClosingEntry();
    return located ? 0 : 1;
}

}  // namespace

int main() {
#ifdef SIGPIPE
    // A reader that closes the pipe is a failed write like any other, not a
    // signal that ends the program silently.
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
#endif
    // Output that never arrived (a full disk, a closed pipe) must not end as
    // success. A failed write throws, so the dialogue stops there rather
    // than asking into nothing.
    std::cout.exceptions(std::ios::badbit);
    try {
        const int status = run();
        std::cout.flush();  // the last of it may fail too
        return status;
    } catch (const std::ios_base::failure&) {
        // Standard error flushes standard output first: no second throw.
        std::cout.exceptions(std::ios::goodbit);
        std::cerr << "eyeline: could not write to standard output" << '\n';
        return 1;
    }
}
