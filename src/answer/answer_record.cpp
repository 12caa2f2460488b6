/*
 * Turns a HuntAnswer into one JSON line through a JsonWriter, and writes the two other records a
 * reader may take: one for an unreadable line and one holding the fixed texts. Small switch
 * functions give each enum value the name the record uses. The write helpers each add one named
 * member, an array or an object, in the order answerRecord calls them. Every record opens with its
 * format number, so a reader can check it before reading the rest.
 */
#include "answer_record.hpp"

#include <cstddef>

#include "json_writer.hpp"

#include "answer_text.hpp"

namespace eyeline {

namespace {

// Each name switch ends its last case with break and returns that case's name after the switch, so
// a value outside the listed enumerators also gets the last name, here "waiting", and control
// never falls off the end without a return.
std::string_view kindName(AnswerKind kind) {
    switch (kind) {
        case AnswerKind::located:
            return "located";
        case AnswerKind::unpinned:
            return "unpinned";
        case AnswerKind::noFit:
            return "noFit";
        case AnswerKind::oneThrow:
            return "oneThrow";
        case AnswerKind::beyondEdge:
            return "beyondEdge";
        case AnswerKind::waiting:
            break;
    }
    return "waiting";
}

std::string_view markName(MarkKind kind) {
    switch (kind) {
        case MarkKind::estimate:
            return "estimate";
        case MarkKind::next:
            return "next";
        case MarkKind::left:
            return "left";
        case MarkKind::right:
            return "right";
        case MarkKind::farLeft:
            return "farLeft";
        case MarkKind::farRight:
            break;
    }
    return "farRight";
}

std::string_view fieldName(EntryField field) {
    switch (field) {
        case EntryField::fromX:
            return "fromX";
        case EntryField::fromZ:
            return "fromZ";
        case EntryField::hoverX:
            return "hoverX";
        case EntryField::hoverZ:
            return "hoverZ";
        case EntryField::facing:
            break;
    }
    return "facing";
}

std::string_view verdictName(EntryVerdict verdict) {
    switch (verdict) {
        case EntryVerdict::refused:
            return "refused";
        case EntryVerdict::tooLong:
            return "tooLong";
        case EntryVerdict::beyondEdge:
            return "beyondEdge";
        case EntryVerdict::facingOutOfRange:
            return "facingOutOfRange";
        case EntryVerdict::otherDimension:
            break;
    }
    return "otherDimension";
}

// What the page says beside an entry left out for `verdict`.
std::string verdictText(const AnswerTexts& fixed, EntryVerdict verdict) {
    // Refused and tooLong share one text, refusal; only the verdict's name in the record tells
    // them apart.
    switch (verdict) {
        case EntryVerdict::refused:
        case EntryVerdict::tooLong:
            return fixed.refusal;
        case EntryVerdict::beyondEdge:
            return fixed.beyondEdge;
        case EntryVerdict::facingOutOfRange:
            return fixed.facingRange;
        case EntryVerdict::otherDimension:
            break;
    }
    return fixed.copiedElsewhere;
}

// The record's names for the pin, as the page reads them.
std::string_view pinName(ChunkVerdict verdict) {
    // Both notYet and oneOfThese reach the return after the switch, so the record names either one
    // notClose, and a reader cannot tell them apart by this member.
    switch (verdict) {
        case ChunkVerdict::pinned:
            return "pinned";
        case ChunkVerdict::unconfirmed:
            return "unconfirmed";
        case ChunkVerdict::notYet:
        case ChunkVerdict::oneOfThese:
            break;
    }
    return "notClose";
}

using Record = JsonWriter;

// Writes every text named in answerTextNames, empty ones too, by following each entry's pointer to
// member into `say`; fixedTextsRecord below skips the empty ones instead.
void writeTexts(Record& record, const AnswerTexts& say) {
    record.key("say");
    record.raw("{");
    for (const NamedText& named : answerTextNames) {
        record.key(named.name);
        record.text(say.*named.text);
    }
    record.raw("}");
}

// Each left-out entry becomes an object of its throw's index, the field it was in and why, by the
// names fieldName and verdictName give.
void writeVerdicts(Record& record, const std::vector<EntryLeftOut>& entries) {
    record.key("verdicts");
    record.raw("[");
    for (const EntryLeftOut& e : entries) {
        record.comma();
        record.raw("{");
        record.key("throw");
        record.number(e.throwIndex);
        record.key("field");
        record.text(fieldName(e.field));
        record.key("verdict");
        record.text(verdictName(e.verdict));
        record.raw("}");
    }
    record.raw("]");
}

void writeUsed(Record& record, const std::vector<UsedThrow>& used) {
    record.key("used");
    record.raw("[");
    for (const UsedThrow& t : used) {
        record.comma();
        record.raw("{");
        record.key("throw");
        record.number(t.index);
        record.key("from");
        record.point(t.from);
        record.key("toward");
        record.point(t.toward);
        record.key("byFacing");
        // byFacing goes out through raw() as the bare literal true or false.
        record.raw(t.byFacing ? "true" : "false");
        record.raw("}");
    }
    record.raw("]");
}

void writeMarks(Record& record, const std::vector<Mark>& marks) {
    record.key("marks");
    record.raw("[");
    for (const Mark& mark : marks) {
        record.comma();
        record.raw("{");
        record.key("kind");
        record.text(markName(mark.kind));
        record.key("at");
        record.point(mark.at);
        record.raw("}");
    }
    record.raw("]");
}

// The names carry a dot, as in "before1.19", so they differ from the enumerator names; notSure is
// the name returned after the switch.
std::string_view versionName(GameVersion version) {
    switch (version) {
        case GameVersion::before119:
            return "before1.19";
        case GameVersion::from119:
            return "from1.19";
        case GameVersion::notSure:
            break;
    }
    return "notSure";
}

// The chunk answer: the listed chunks and their chances, the block to dig
// at, and the throws any one of which may be wrong.
void writeChunks(Record& record, const HuntAnswer& answer) {
    record.key("version");
    record.text(versionName(answer.version));
    record.key("chunks");
    record.raw("[");
    for (const ChunkChance& c : answer.chunks) {
        record.comma();
        // A chunk's coordinates are whole numbers, so std::to_string writes them exactly, as the
        // two-element array that opens this hand-written object.
        record.raw("{\"chunk\":[" + std::to_string(c.chunk.x) + "," + std::to_string(c.chunk.z) +
                   "]");
        record.key("chance");
        record.number(c.chance);
        record.raw("}");
    }
    record.raw("]");
    record.key("dig");
    // dig is written as null, not left out, when the answer has no block to dig at, so the member
    // is present in every record.
    if (answer.dig) {
        record.point(*answer.dig);
    } else {
        record.raw("null");
    }
    record.key("suspects");
    record.raw("[");
    for (const std::size_t s : answer.suspects) {
        record.comma();
        record.number(s);
    }
    record.raw("]");
}

}  // namespace

std::string answerRecord(const HuntAnswer& answer) {
    Record record;
    record.raw("{");
    record.key("format");
    record.number(static_cast<std::size_t>(recordFormat));
    record.key("kind");
    record.text(kindName(answer.kind));
    writeTexts(record, answer.say);
    record.key("pitchNotes");
    record.raw("[");
    for (const std::string& note : answer.pitchNotes) {
        record.comma();
        record.text(note);
    }
    record.raw("]");
    writeVerdicts(record, answer.leftOutEntries);
    writeUsed(record, answer.used);
    record.key("leftOut");
    // Throw indices count from 0, so -1 stands for no throw left out without meeting a real index.
    if (answer.leftOut) {
        record.number(*answer.leftOut);
    } else {
        record.raw("-1");
    }
    writeMarks(record, answer.marks);
    record.key("radius");
    record.number(answer.radius.value_or(-1.0));
    record.key("samples");
    record.raw("[");
    for (const PlanePoint& sample : answer.samples) {
        record.comma();
        record.point(sample);
    }
    record.raw("]");
    record.key("pin");
    record.text(pinName(answer.pin));
    record.key("next");
    if (answer.next) {
        record.point(*answer.next);
    } else {
        record.raw("null");
    }
    writeChunks(record, answer);
    // Last, so that a reader of the members before it reads them as before.
    record.key("alsoLeftOut");
    record.raw("[");
    for (const std::size_t t : answer.alsoLeftOut) {
        record.comma();
        record.number(t);
    }
    record.raw("]");
    record.raw("}");
    return std::move(record).written();
}

// For a line that gives no hunt entries: the same format member, kind "unreadable" and `why` as
// the error text, with none of an answer's other members.
std::string unreadableRecord(std::string_view why) {
    Record record;
    record.raw("{");
    record.key("format");
    record.number(static_cast<std::size_t>(recordFormat));
    record.key("kind");
    record.text("unreadable");
    record.key("error");
    record.text(why);
    record.raw("}");
    return std::move(record).written();
}

// Unlike writeTexts, this leaves out every fixed text that is empty. Verdicts here are an object
// keyed by verdict name rather than an array, with the text verdictText gives for each of the five
// verdicts listed.
std::string fixedTextsRecord() {
    const AnswerTexts fixed = fixedAnswerTexts();
    Record record;
    record.raw("{");
    record.key("format");
    record.number(static_cast<std::size_t>(recordFormat));
    record.key("say");
    record.raw("{");
    for (const NamedText& named : answerTextNames) {
        if (!(fixed.*named.text).empty()) {
            record.key(named.name);
            record.text(fixed.*named.text);
        }
    }
    record.raw("}");
    record.key("verdicts");
    record.raw("{");
    for (const EntryVerdict verdict :
         {EntryVerdict::refused, EntryVerdict::tooLong, EntryVerdict::beyondEdge,
          EntryVerdict::facingOutOfRange, EntryVerdict::otherDimension}) {
        record.key(verdictName(verdict));
        record.text(verdictText(fixed, verdict));
    }
    record.raw("}");
    // Said by a field that a paste fills nothing in, by why.
    record.key("pasteRefusals");
    record.raw("{");
    // otherDimension is the only paste refusal written.
    record.key("otherDimension");
    record.text(otherDimensionText);
    record.raw("}");
    record.raw("}");
    return std::move(record).written();
}

}  // namespace eyeline
