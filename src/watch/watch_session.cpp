#include "watch_session.hpp"

#include "answer_record.hpp"
#include "answer_text.hpp"
#include "json_writer.hpp"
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

// "1228 blocks from where you stand, facing -133.0°"
std::string waySentence(const WayThere& way) {
    const std::string count = fixed(way.blocks, 0);
    return count + (count == "1" ? " block" : " blocks") + " from where you stand, facing " +
           fixed(way.facing, 1) + "\u00B0";
}

// Where the player stands, and the way from there to the estimate (in the
// Nether, to its Nether position); null for nowhere.
void writeStand(JsonWriter& json, const std::optional<CopiedPosition>& standing,
                const std::optional<PlanePoint>& estimate) {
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
    if (!estimate) {
        json.raw(R"(,"toward":null,"blocks":null,"facing":null,"way":"")");
        json.raw("}");
        return;
    }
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
    if (answer_.pin != PinVerdict::pinned || !answer_.dig) {
        return false;
    }
    return wayThere(PlanePoint{copy.xValue, copy.zValue}, *answer_.dig).blocks > newHuntDistance;
}

void WatchSession::answerAgain() {
    address_ = "#";
    for (const CopiedPosition& copy : throws_) {
        address_ += (address_.size() > 1 ? "/" : "") + addressEntries(copy);
    }
    // The address read back, as eyeline-hunt reads it, so that the answer
    // is its answer to the same line.
    answer_ = answerHunt(entriesOfAddress(address_));
    JsonWriter json;
    json.raw("{");
    json.key("address");
    json.text(address_);
    writeStand(json, standing_, estimateOf(answer_));
    writeThrows(json, throws_);
    json.membersOf(answerRecord(answer_));
    json.raw("}");
    recordLine_ = std::move(json).written();
}

}  // namespace eyeline
