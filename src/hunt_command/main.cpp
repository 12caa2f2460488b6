// eyeline-hunt: the page's answer for page addresses. Each line of standard
// input is an address (the part after #, with or without the #); each gets
// one line of JSON on standard output, the record the page draws from, in
// the order given. A line that cannot be read gets a record that says why,
// and the next line is read all the same. Ends at the end of input.
//
// With --texts, it writes instead the fixed texts that records hold only
// where they are shown, for a reader to take once, and reads nothing;
// --help and --version say what it is. Status 0 done, 1 a failed read or
// write, 2 a usage error.

#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "answer_record.hpp"
#include "hunt_answer.hpp"
#include "page_address.hpp"

namespace {

// The longest line read: the page keeps no longer address. A longer one is
// read past, never kept, so a file piped in by mistake cannot exhaust
// memory.
constexpr std::size_t longestLine = 32000;

struct Line {
    std::string text;
    bool tooLong = false;
    bool ended = false;  // no line at all: the input had ended
};

// The next line, without its line ending (LF or CR LF), its text no longer
// than longestLine. The line's length is counted to its end, past what is
// kept: a CR is a line ending only as the line's last character, so a long
// line with a CR at the limit is too long whatever follows it.
Line readLine(std::FILE* in) {
    Line line;
    line.text.reserve(longestLine + 1);
    int c = std::getc(in);
    if (c == EOF) {
        line.ended = true;
        return line;
    }
    std::size_t length = 0;
    int last = EOF;
    for (; c != EOF && c != '\n'; c = std::getc(in)) {
        if (line.text.size() <= longestLine) {
            line.text += static_cast<char>(c);
        }
        ++length;
        last = c;
    }
    if (last == '\r') {
        --length;
        if (line.text.size() > length) {  // the CR was kept: the whole line was
            line.text.pop_back();
        }
    }
    line.tooLong = length > longestLine;
    return line;
}

// Whether `text` is UTF-8 without control characters: all an address holds.
bool isAddressText(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20U || byte == 0x7FU) {
            return false;
        }
    }
    return eyeline::isUtf8(text);
}

std::string recordOf(const Line& line) {
    if (line.tooLong) {
        return eyeline::unreadableRecord(
            "The line is longer than 32000 characters, which no page address is.");
    }
    if (!isAddressText(line.text)) {
        return eyeline::unreadableRecord(
            "The line holds a control character or bytes that are not UTF-8 text, which no page "
            "address does.");
    }
    try {
        return eyeline::answerRecord(eyeline::answerHunt(eyeline::entriesOfAddress(line.text)));
    } catch (const std::exception&) {  // out of memory, say: this line only
        return eyeline::unreadableRecord("The answer to this line could not be worked out.");
    }
}

// Writes one line and flushes it; says so and gives false where it could
// not.
bool writeLine(const std::string& text) {
    const std::string line = text + '\n';
    if (std::fwrite(line.data(), 1, line.size(), stdout) == line.size() &&
        std::fflush(stdout) == 0) {
        return true;
    }
    // Nothing more can be said if standard error fails too.
    static_cast<void>(std::fputs("eyeline-hunt: could not write to standard output\n", stderr));
    return false;
}

// Passed in by the build, from the project's version.
#ifndef EYELINE_VERSION
#error "EYELINE_VERSION must be defined by the build"
#endif

constexpr int failed = 1;
constexpr int misused = 2;

constexpr const char* usage =
    "Usage: eyeline-hunt [--texts | --help | --version]\n"
    "Reads page addresses on standard input, one a line, and writes for each one\n"
    "line of JSON on standard output: the page's answer to it.\n"
    "  --texts    write the fixed texts the records name, once, and read nothing\n"
    "  --help     write this and end\n"
    "  --version  write the version and end";

int writeOnly(const std::string& text) { return writeLine(text) ? 0 : failed; }

int misuse(const char* what) {
    static_cast<void>(std::fprintf(stderr, "eyeline-hunt: %s; see eyeline-hunt --help\n", what));
    return misused;
}

// The answers, line by line, to the end of input.
int answerLines() {
    for (Line line = readLine(stdin); !line.ended; line = readLine(stdin)) {
        // Flushed line by line, for a program that asks one address at a
        // time.
        if (!writeLine(recordOf(line))) {
            return failed;
        }
    }
    if (std::ferror(stdin) != 0) {
        static_cast<void>(std::fputs("eyeline-hunt: could not read standard input\n", stderr));
        return failed;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A reader that closes the pipe is a failed write, said and ended with
    // status 1 as any other, not a signal that ends the program silently.
    static_cast<void>(std::signal(SIGPIPE, SIG_IGN));
#endif
    if (argc == 1) {
        return answerLines();
    }
    if (argc > 2) {
        return misuse("too many arguments (one option at most)");
    }
    const std::string_view option = argv[1];
    if (option == "--texts") {
        return writeOnly(eyeline::fixedTextsRecord());
    }
    if (option == "--help") {
        return writeOnly(usage);
    }
    if (option == "--version") {
        return writeOnly(std::string("eyeline-hunt ") + EYELINE_VERSION);
    }
    const std::string unknown = "unknown argument " + std::string(option);
    return misuse(unknown.c_str());
}
