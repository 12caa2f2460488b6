#include "watch_session.hpp"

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

// The throws as copied, so that no reader takes the address apart.
void writeThrows(JsonWriter& json, const std::vector<CopiedPosition>& throws) {
    json.key("throws");
    json.raw("[");
    for (const CopiedPosition& copy : throws) {
        json.comma();
        json.raw("{");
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
    return copy.x + "/" + copy.z + "/@" + copy.facing + "," + copy.pitch;
}

}  // namespace

WatchSession::WatchSession(std::vector<std::string> options) : options_(std::move(options)) {
    answerAgain();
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
    if (answer_.pin != PinVerdict::pinned || !answer_.dig) {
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
