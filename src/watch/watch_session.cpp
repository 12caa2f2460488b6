#include "watch_session.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "answer_record.hpp"
#include "page_address.hpp"
#include "way_there.hpp"

namespace eyeline {
namespace {

std::optional<PlanePoint> estimateOf(const HuntAnswer& answer) {
    for (const Mark& mark : answer.marks) {
        if (mark.kind == MarkKind::estimate) {
            return mark.at;
        }
    }
    return std::nullopt;
}

// A number as the record writes one: every digit, null beyond a double.
std::string jsonNumber(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    char text[32];
    static_cast<void>(std::snprintf(text, sizeof text, "%.17g", value));
    return text;
}

// A number with `decimals` decimals, without a minus sign before zero.
std::string fixed(double value, int decimals) {
    char text[64];
    static_cast<void>(std::snprintf(text, sizeof text, "%.*f", decimals, value));
    const std::string written = text;
    const bool allZero = written.find_first_not_of("-0.") == std::string::npos;
    return allZero && written.front() == '-' ? written.substr(1) : written;
}

std::string point(PlanePoint at) { return "[" + jsonNumber(at.x) + "," + jsonNumber(at.z) + "]"; }

// "1228 blocks from where you stand, facing -133.0°"
std::string waySentence(const WayThere& way) {
    const std::string count = fixed(way.blocks, 0);
    return count + (count == "1" ? " block" : " blocks") + " from where you stand, facing " +
           fixed(way.facing, 1) + "\u00B0";
}

// Where the player stands, and the way from there to the estimate (in the
// Nether, to its Nether position), as a JSON object; null for nowhere.
std::string standJson(const std::optional<CopiedPosition>& standing,
                      const std::optional<PlanePoint>& estimate) {
    if (!standing) {
        return "null";
    }
    const bool inNether = standing->kind == CopyKind::nether;
    const PlanePoint at{standing->xValue, standing->zValue};
    std::string json = std::string(R"({"dimension":")") + (inNether ? "nether" : "overworld") +
                       R"(","at":)" + point(at);
    if (!estimate) {
        return json + R"(,"toward":null,"blocks":null,"facing":null,"way":""})";
    }
    const PlanePoint toward = inNether ? netherLocation(*estimate) : *estimate;
    const WayThere way = wayThere(at, toward);
    return json + R"(,"toward":)" + point(toward) + R"(,"blocks":)" + jsonNumber(way.blocks) +
           R"(,"facing":)" + jsonNumber(way.facing) + R"(,"way":")" +
           (inNether ? "In the Nether, " : "") + waySentence(way) + R"("})";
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

WatchSession::WatchSession() { answerAgain(); }

bool WatchSession::takeAddress(std::string_view address) {
    if (!isHuntAddress(address)) {
        return false;
    }
    const AddressParts parts = partsOf(address);
    const std::string before = address_;
    throws_.clear();
    for (const auto& entries : parts.throws) {
        throws_.push_back(throwOfPage(entries));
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
    if (copy->kind != CopyKind::eyeThrow) {
        standing_ = copy;
    } else if (isFarFromPin(*copy)) {
        throws_.assign(1, *copy);
        standing_.reset();
    } else if (throws_.size() < maxThrows) {
        throws_.push_back(*copy);
        // The way there is now from this throw, as the answer says it.
        standing_.reset();
    } else {
        return false;
    }
    lastCopy_ = std::string(clipboard);
    answerAgain();
    return true;
}

bool WatchSession::undo() {
    if (throws_.empty()) {
        return false;
    }
    throws_.pop_back();
    // The same line copied again is a throw again.
    lastCopy_.clear();
    answerAgain();
    return true;
}

bool WatchSession::reset() {
    if (throws_.empty() && !standing_) {
        return false;
    }
    throws_.clear();
    standing_.reset();
    lastCopy_.clear();
    answerAgain();
    return true;
}

bool WatchSession::isFarFromPin(const CopiedPosition& copy) const {
    const auto pinned = estimateOf(answer_);
    if (answer_.pin != ChunkVerdict::pinned || !pinned) {
        return false;
    }
    return wayThere(PlanePoint{copy.xValue, copy.zValue}, *pinned).blocks > newHuntDistance;
}

void WatchSession::answerAgain() {
    address_ = "#";
    for (const CopiedPosition& copy : throws_) {
        address_ += (address_.size() > 1 ? "/" : "") + addressEntries(copy);
    }
    for (const std::string& option : options_) {
        address_ += (address_.size() > 1 ? "/" : "") + option;
    }
    // The address read back, as eyeline-hunt reads it, so that the answer
    // is its answer to the same line.
    answer_ = answerHunt(entriesOfAddress(address_));
    const std::string record = answerRecord(answer_);
    recordLine_ = R"({"address":")" + address_ + R"(","stand":)" +
                  standJson(standing_, estimateOf(answer_)) + "," + record.substr(1);
}

}  // namespace eyeline
