// The browser page's way into the C++: the page hands over what is typed in
// its fields and reads back every verdict, value and text it shows, so that
// it judges and writes numbers exactly as the console does. The answer
// itself is the library's (hunt_answer.hpp): here the entries are only read
// from the page's memory, and the record written back.
//
// Three calls: eyeline_judge (eyeline_judge_facing for a facing), a field's
// verdict, which the page asks at each keystroke; eyeline_answer, which
// takes every entry at once and gives the whole answer as one record, so
// that the page may work it out in a worker of its own and show and draw
// from the record alone; and eyeline_texts, the fixed texts (a field's
// refusals among them), which the page takes once as it opens. Two more
// learn the player's aim from found hunts: eyeline_aim_errors, each
// facing's error once the player found the chunk pinned, and
// eyeline_learned_aim, what the errors the page keeps say.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "aim_learning.hpp"
#include "answer_record.hpp"
#include "hunt_answer.hpp"
#include "json_writer.hpp"
#include "page_address.hpp"

namespace {

// Reads a count of bytes and the colon after it from the front of `rest`.
std::optional<std::size_t> takeLength(std::string_view& rest) {
    std::size_t length = 0;
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
        const auto digit = static_cast<std::size_t>(rest[digits] - '0');
        if (length > rest.size() / 10 || length * 10 + digit > rest.size()) {
            return std::nullopt;  // more bytes than there are
        }
        length = length * 10 + digit;
        ++digits;
    }
    if (digits == 0 || digits >= rest.size() || rest[digits] != ':') {
        return std::nullopt;
    }
    rest.remove_prefix(digits + 1);
    if (length > rest.size()) {
        return std::nullopt;
    }
    return length;
}

std::optional<std::string> takeText(std::string_view& rest) {
    const std::optional<std::size_t> length = takeLength(rest);
    if (!length) {
        return std::nullopt;
    }
    std::string text(rest.substr(0, *length));
    rest.remove_prefix(*length);
    return text;
}

// Takes the aim claimed into `entries`, as the address writes it after
// :aim (an empty text for not sure): false for one the address never
// claims, which the page never offers.
bool takeAim(std::string_view& rest, eyeline::HuntEntries& entries) {
    const std::optional<std::string> text = takeText(rest);
    if (!text) {
        return false;
    }
    if (text->empty()) {
        return true;
    }
    entries.aim = eyeline::aimOfOption(":aim" + *text);
    return entries.aim.has_value();
}

// Takes every entry as the page hands them over, in one text: the aim
// claimed (takeAim), the game's version ('?' for not sure, '<' for before
// 1.19, '>' for 1.19 or later) with a '*' after it for a world that places
// its strongholds otherwise than in the game's rings, then for each throw how it is noted ('b'
// by its hover block, 'f' by its facing) and its six texts, the four
// fields, the facing, then the pitch that came with a pasted facing (empty
// for none), each text, the aim's too, as its length in bytes, a colon and
// the bytes, so that any text fits, NULs and all. Nothing for a text not
// so made, which the page never sends.
std::optional<eyeline::HuntEntries> takeEntries(std::string_view rest) {
    eyeline::HuntEntries entries;
    if (!takeAim(rest, entries) || rest.empty()) {
        return std::nullopt;
    }
    switch (rest.front()) {
        case '?':
            entries.version = eyeline::GameVersion::notSure;
            break;
        case '<':
            entries.version = eyeline::GameVersion::before119;
            break;
        case '>':
            entries.version = eyeline::GameVersion::from119;
            break;
        default:
            return std::nullopt;
    }
    rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '*') {
        entries.anywhere = true;
        rest.remove_prefix(1);
    }
    while (!rest.empty()) {
        if (entries.throws.size() == eyeline::maxThrows ||
            (rest.front() != 'b' && rest.front() != 'f')) {
            return std::nullopt;
        }
        eyeline::ThrowEntries& t = entries.throws.emplace_back();
        t.byFacing = rest.front() == 'f';
        rest.remove_prefix(1);
        std::array<std::string*, 6> texts{&t.fields[0], &t.fields[1], &t.fields[2],
                                          &t.fields[3], &t.facing,    &t.pitch};
        for (std::string* text : texts) {
            std::optional<std::string> taken = takeText(rest);
            if (!taken) {
                return std::nullopt;
            }
            *text = std::move(*taken);
        }
    }
    return entries;
}

std::string lastRecord;

// `length` bytes at `text` from the page; null text, for memory the page
// could not allocate, is refused.
std::optional<std::string_view> pageText(const char* text, int length) {
    if (text == nullptr || length < 0) {
        return std::nullopt;
    }
    return std::string_view{text, static_cast<std::size_t>(length)};
}

// The errors as the page keeps them, numbers between commas, as a script
// writes them: all their digits, read back to the same doubles. Anything
// else is passed over.
std::vector<double> keptErrors(std::string_view text) {
    std::vector<double> errors;
    while (!text.empty()) {
        const std::size_t comma = std::min(text.find(','), text.size());
        const std::string number(text.substr(0, comma));
        text.remove_prefix(std::min(comma + 1, text.size()));
        char* end = nullptr;
        const double value = std::strtod(number.c_str(), &end);
        if (!number.empty() && end == number.c_str() + number.size() && std::isfinite(value)) {
            errors.push_back(value);
        }
    }
    return errors;
}

}  // namespace

extern "C" {

// The most throws the page may show.
EMSCRIPTEN_KEEPALIVE int eyeline_max_throws() { return static_cast<int>(eyeline::maxThrows); }

// Judges the text of one coordinate field as the console judges one entry
// (eyeline::FieldVerdict), a number beyond the world's edge aside:
// `length` bytes of UTF-8 in memory the page allocated, so that any length
// fits; null when it could not allocate, which refuses the entry. The
// length, not a terminating NUL, ends the entry: a NUL pasted into a field
// is part of it and refused, as the console refuses it. Blanks around the
// entry are passed over, as the console passes them over.
EMSCRIPTEN_KEEPALIVE int eyeline_judge(const char* text, int length) {
    const std::optional<std::string_view> entry = pageText(text, length);
    return static_cast<int>(entry ? eyeline::judgePosition(*entry)
                                  : eyeline::FieldVerdict::refused);
}

// Judges a facing's text as eyeline_judge judges a coordinate's: a facing
// has no world's edge, and may count any turns short of losing its
// hundredths.
EMSCRIPTEN_KEEPALIVE int eyeline_judge_facing(const char* text, int length) {
    const std::optional<std::string_view> entry = pageText(text, length);
    return static_cast<int>(entry ? eyeline::judgeFacing(*entry) : eyeline::FieldVerdict::refused);
}

// The fixed texts as one JSON record (answer_record.hpp), which answers
// hold only where they are shown.
EMSCRIPTEN_KEEPALIVE const char* eyeline_texts() {
    static const std::string texts = eyeline::fixedTextsRecord();
    return texts.c_str();
}

// The whole answer to every entry (takeEntries above; `length` bytes at
// `entries`, as eyeline_judge takes a field's), as one JSON record
// (answer_record.hpp), valid until the next call. An empty text where the
// entries are not so made, or the page could not allocate them.
EMSCRIPTEN_KEEPALIVE const char* eyeline_answer(const char* entries, int length) {
    lastRecord.clear();
    const std::optional<std::string_view> text = pageText(entries, length);
    const std::optional<eyeline::HuntEntries> taken = text ? takeEntries(*text) : std::nullopt;
    if (taken) {
        lastRecord = eyeline::answerRecord(eyeline::answerHunt(*taken));
    }
    return lastRecord.c_str();
}

// Each facing's error, in degrees, once the player found the chunk that
// the entries (as eyeline_answer takes them) pin: {"errors":[-0.036,...]},
// the throws' order; none unless pinned. Valid until the next call; an
// empty text where the entries are not so made.
EMSCRIPTEN_KEEPALIVE const char* eyeline_aim_errors(const char* entries, int length) {
    lastRecord.clear();
    const std::optional<std::string_view> text = pageText(entries, length);
    const std::optional<eyeline::HuntEntries> taken = text ? takeEntries(*text) : std::nullopt;
    if (!taken) {
        return lastRecord.c_str();
    }
    eyeline::JsonWriter out;
    out.raw("{");
    out.key("errors");
    out.raw("[");
    for (const eyeline::AimError& e : eyeline::aimErrors(*taken, eyeline::answerHunt(*taken))) {
        out.comma();
        out.number(e.degrees);
    }
    out.raw("]}");
    lastRecord = std::move(out).written();
    return lastRecord.c_str();
}

// What the errors kept say (`length` bytes at `errors`, numbers between
// commas, the newest last): {"said":"...","offer":"0.1","offerSaid":"...",
// "keeps":50},
// the offer as the address writes it after :aim, "" for not sure, null
// with too few; and how many errors the page keeps. Valid until the next
// call.
EMSCRIPTEN_KEEPALIVE const char* eyeline_learned_aim(const char* errors, int length) {
    const std::optional<std::string_view> text = pageText(errors, length);
    const eyeline::LearnedAim learned =
        eyeline::learnedAim(text ? keptErrors(*text) : std::vector<double>{});
    eyeline::JsonWriter out;
    out.raw("{");
    out.key("said");
    out.text(learned.said);
    out.key("offer");
    if (learned.offer) {
        out.text(*learned.offer);
    } else {
        out.null();
    }
    out.key("offerSaid");
    out.text(learned.offerSaid);
    out.key("keeps");
    out.number(eyeline::keptAimErrors);
    out.raw("}");
    lastRecord = std::move(out).written();
    return lastRecord.c_str();
}

}  // extern "C"
