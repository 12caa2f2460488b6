#include "watch_session.hpp"

#include <cmath>
#include <cstdio>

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
    return copy.x + "/" + copy.z + "/@" + copy.facing + "," + copy.pitch;
}

}  // namespace

WatchSession::WatchSession() { answerAgain(); }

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
    // The address read back, as eyeline-hunt reads it, so that the answer
    // is its answer to the same line.
    answer_ = answerHunt(entriesOfAddress(address_));
    const std::string record = answerRecord(answer_);
    recordLine_ = R"({"address":")" + address_ + R"(","stand":)" +
                  standJson(standing_, estimateOf(answer_)) + "," + record.substr(1);
}

}  // namespace eyeline
