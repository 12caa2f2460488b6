#include "watch_session.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "answer_record.hpp"
#include "answer_text.hpp"
#include "json_writer.hpp"
#include "page_address.hpp"
#include "way_there.hpp"

namespace eyeline {
namespace {

std::optional<PlanePoint> markOf(const HuntAnswer& answer, MarkKind kind) {
    for (const Mark& mark : answer.marks) {
        if (mark.kind == kind) {
            return mark.at;
        }
    }
    return std::nullopt;
}

// "1228 blocks from where you stand, facing -133.0°"
std::string waySentence(const WayThere& way) {
    const std::string count = fixed(way.blocks, 0);
    return count + (count == "1" ? " block" : " blocks") + " from where you stand, facing " +
           fixed(way.facing, 1) + "\u00B0";
}

// Where to throw next, measured from where the player stands (in the
// Nether, to the spot's Nether position): "Next, throw an eye from (x, z),
// 87 blocks from where you stand, facing 12.0°."
std::string nextSentence(PlanePoint at, bool inNether, PlanePoint next) {
    const WayThere way = wayThere(at, inNether ? netherLocation(next) : next);
    return "Next, throw an eye from " + writePlace(next) + (inNether ? ": in the Nether, " : ", ") +
           waySentence(way) + ".";
}

// Where the player stands, and from there the way to the estimate (in the
// Nether, to its Nether position) and to the next spot; null for nowhere.
void writeStand(JsonWriter& json, const std::optional<CopiedPosition>& standing,
                const HuntAnswer& answer) {
    json.key("stand");
    if (!standing) {
        json.null();
        return;
    }
    const bool inNether = standing->kind == CopyKind::nether;
    const PlanePoint at{standing->xValue, standing->zValue};
    json.raw("{");
    json.key("dimension");
    json.text(inNether ? "nether" : "overworld");
    json.key("at");
    json.point(at);
    const auto estimate = markOf(answer, MarkKind::estimate);
    if (estimate) {
        const PlanePoint toward = inNether ? netherLocation(*estimate) : *estimate;
        const WayThere way = wayThere(at, toward);
        json.key("toward");
        json.point(toward);
        json.key("blocks");
        json.number(way.blocks);
        json.key("facing");
        json.number(way.facing);
        json.key("way");
        json.text((inNether ? "In the Nether, " : "") + waySentence(way));
    } else {
        json.raw(R"(,"toward":null,"blocks":null,"facing":null,"way":"")");
    }
    // Only a spot the answer marks: "throw again" is said from the throw.
    const auto next = markOf(answer, MarkKind::next);
    json.key("next");
    json.text(next ? nextSentence(at, inNether, *next) : "");
    json.raw("}");
}

// The throws as copied, or as the page's entries for those typed there,
// so that no reader takes the address apart.
void writeThrows(JsonWriter& json, const std::vector<CopiedPosition>& throws) {
    json.key("throws");
    json.raw("[");
    for (const CopiedPosition& copy : throws) {
        json.comma();
        json.raw("{");
        if (!copy.pageEntries.empty()) {
            json.key("entries");
            json.text(copy.pageEntries);
            json.raw("}");
            continue;
        }
        json.key("x");
        json.text(copy.x);
        json.key("z");
        json.text(copy.z);
        json.key("facing");
        json.text(copy.facing);
        json.key("pitch");
        json.text(copy.pitch);
        json.raw("}");
    }
    json.raw("]");
}

// A throw's three entries in the page's address: x, z and the facing with
// its pitch. The game writes only digits, points and minus signs, none of
// which the address encodes.
std::string addressEntries(const CopiedPosition& copy) {
    if (!copy.pageEntries.empty()) {
        return copy.pageEntries;
    }
    return copy.x + "/" + copy.z + "/@" + copy.facing + "," + copy.pitch;
}

// A page address taken apart: its throws' entries, three to a throw noted
// by facing (the third marked by @) and four to one noted by hover block,
// and its options, the entries after them that begin with a colon.
struct AddressParts {
    std::vector<std::vector<std::string_view>> throws;
    std::vector<std::string_view> options;
};

std::vector<std::string_view> entriesOf(std::string_view fragment) {
    std::vector<std::string_view> entries;
    for (std::size_t start = 0; !fragment.empty();) {
        const std::size_t end = fragment.find('/', start);
        entries.push_back(fragment.substr(start, end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return entries;
}

bool isOption(std::string_view entry) { return !entry.empty() && entry.front() == ':'; }

// The page writes a blank throw's entries too, as the fields it shows: a
// blank throw after the last one given is no throw.
bool isBlankThrow(const std::vector<std::string_view>& entries) {
    return std::all_of(entries.begin(), entries.end(),
                       [](std::string_view e) { return e.empty() || e == "@"; });
}

AddressParts partsOf(std::string_view address) {
    std::vector<std::string_view> entries = entriesOf(address.substr(1));
    AddressParts parts;
    std::size_t end = entries.size();
    while (end > 0 && isOption(entries[end - 1])) {
        --end;
    }
    parts.options.assign(entries.begin() + static_cast<std::ptrdiff_t>(end), entries.end());
    for (std::size_t at = 0; at < end;) {
        const bool byFacing = at + 2 < end && !entries[at + 2].empty() && entries[at + 2][0] == '@';
        const std::size_t next = std::min(end, at + (byFacing ? 3 : 4));
        parts.throws.emplace_back(entries.begin() + static_cast<std::ptrdiff_t>(at),
                                  entries.begin() + static_cast<std::ptrdiff_t>(next));
        at = next;
    }
    while (!parts.throws.empty() && isBlankThrow(parts.throws.back())) {
        parts.throws.pop_back();
    }
    return parts;
}

// A coordinate entry as a number, for how far a later copy lies from it;
// not a number (so never near) where it is no plain decimal.
double valueOf(std::string_view entry) {
    const std::string text(entry);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    const bool whole = !text.empty() && end == text.c_str() + text.size();
    return whole && std::isfinite(value) ? value : std::numeric_limits<double>::quiet_NaN();
}

CopiedPosition throwOfPage(const std::vector<std::string_view>& entries) {
    CopiedPosition t;
    t.xValue = entries.empty() ? std::numeric_limits<double>::quiet_NaN() : valueOf(entries[0]);
    t.zValue = entries.size() < 2 ? std::numeric_limits<double>::quiet_NaN() : valueOf(entries[1]);
    for (std::string_view entry : entries) {
        t.pageEntries += (t.pageEntries.empty() ? "" : "/") + std::string(entry);
    }
    return t;
}

bool isOptionWord(std::string_view option) {
    return option.size() > 1 && std::all_of(option.begin() + 1, option.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.';
           });
}

}  // namespace

bool isHuntAddress(std::string_view text) {
    if (text.empty() || text.front() != '#' || text.size() > longestHuntAddress) {
        return false;
    }
    const bool printable = std::all_of(text.begin() + 1, text.end(),
                                       [](char c) { return c > ' ' && c < '\x7F' && c != '#'; });
    if (!printable) {
        return false;
    }
    const AddressParts parts = partsOf(text);
    return parts.throws.size() <= maxThrows &&
           std::all_of(parts.options.begin(), parts.options.end(), isOptionWord);
}

WatchSession::WatchSession(std::vector<std::string> options) : options_(std::move(options)) {
    answerAgain();
}

bool WatchSession::takeAddress(std::string_view address) {
    if (!isHuntAddress(address)) {
        return false;
    }
    const AddressParts parts = partsOf(address);
    const std::string before = address_;
    hunt_.throws.clear();
    for (const auto& entries : parts.throws) {
        hunt_.throws.push_back(throwOfPage(entries));
    }
    options_.assign(parts.options.begin(), parts.options.end());
    answerAgain();
    if (address_ == before) {
        return false;
    }
    // As after Undo: a line copied before is a throw again.
    lastCopy_.clear();
    return true;
}

bool WatchSession::takeCopy(std::string_view clipboard) {
    if (clipboard == lastCopy_) {
        return false;
    }
    const auto copy = readCopiedLine(clipboard);
    if (!copy) {
        return false;
    }
    lastCopy_ = std::string(clipboard);
    if (copy->kind != CopyKind::eyeThrow) {
        standing_ = copy;
        refusedAThrow_ = false;
    } else if (!takeThrow(*copy)) {
        return false;
    }
    answerAgain();
    return true;
}

bool WatchSession::takeThrow(const CopiedPosition& copy) {
    std::vector<CopiedPosition>& throws = hunt_.throws;
    if (isRecopy(copy)) {
        throws.back() = copy;
    } else if (isFarFromPin(copy)) {
        keepForUndo();
        hunt_ = Hunt{{copy}, true};
    } else if (throws.size() < maxThrows) {
        throws.push_back(copy);
    } else {
        // Said once, not again for each copy past the twenty.
        const bool said = refusedAThrow_;
        refusedAThrow_ = true;
        return !said;
    }
    refusedAThrow_ = false;
    // The way there is now from this throw, as the answer says it.
    standing_.reset();
    return true;
}

bool WatchSession::undo() {
    const bool firstOfACopiedHunt = hunt_.throws.size() == 1 && hunt_.startedByCopy;
    if (hunt_.throws.empty() || (firstOfACopiedHunt && !earlier_.empty())) {
        if (!goBackAHunt()) {
            return false;
        }
    } else {
        hunt_.throws.pop_back();
    }
    // The same line copied again is a throw again.
    lastCopy_.clear();
    refusedAThrow_ = false;
    answerAgain();
    return true;
}

bool WatchSession::reset() {
    if (hunt_.throws.empty() && !standing_) {
        return false;
    }
    keepForUndo();
    hunt_ = Hunt{};
    standing_.reset();
    lastCopy_.clear();
    refusedAThrow_ = false;
    answerAgain();
    return true;
}

void WatchSession::keepForUndo() {
    if (hunt_.throws.empty()) {
        return;
    }
    if (earlier_.size() == huntsKept) {
        earlier_.erase(earlier_.begin());
    }
    earlier_.push_back(std::move(hunt_));
}

bool WatchSession::goBackAHunt() {
    if (earlier_.empty()) {
        return false;
    }
    hunt_ = std::move(earlier_.back());
    earlier_.pop_back();
    return true;
}

bool WatchSession::isRecopy(const CopiedPosition& copy) const {
    if (hunt_.throws.empty()) {
        return false;
    }
    const CopiedPosition& newest = hunt_.throws.back();
    return wayThere(PlanePoint{newest.xValue, newest.zValue}, PlanePoint{copy.xValue, copy.zValue})
               .blocks <= recopyDistance;
}

bool WatchSession::isFarFromPin(const CopiedPosition& copy) const {
    if (answer_.pin != ChunkVerdict::pinned || !answer_.dig) {
        return false;
    }
    return wayThere(PlanePoint{copy.xValue, copy.zValue}, *answer_.dig).blocks > newHuntDistance;
}

void WatchSession::answerAgain() {
    address_ = "#";
    for (const CopiedPosition& copy : hunt_.throws) {
        address_ += (address_.size() > 1 ? "/" : "") + addressEntries(copy);
    }
    for (const std::string& option : options_) {
        address_ += (address_.size() > 1 ? "/" : "") + option;
    }
    // The address read back, as eyeline-hunt reads it, so that the answer
    // is its answer to the same line.
    answer_ = answerHunt(entriesOfAddress(address_));
    JsonWriter json;
    json.raw("{");
    json.key("address");
    json.text(address_);
    writeStand(json, standing_, answer_);
    writeThrows(json, hunt_.throws);
    json.key("startedByCopy");
    json.boolean(hunt_.startedByCopy);
    json.key("note");
    json.text(refusedAThrow_ ? fullHuntNote : hunt_.startedByCopy ? newHuntByCopyNote : "");
    json.membersOf(answerRecord(answer_));
    json.raw("}");
    recordLine_ = std::move(json).written();
}

}  // namespace eyeline
