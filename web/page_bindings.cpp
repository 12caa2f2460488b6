// The browser page's way into the C++: the page hands over what is typed in
// its fields, four to a throw, and reads back every verdict, value and text
// it shows. So the page judges and writes numbers exactly as the console
// does, and every figure it shows is worked out here.
//
// Two calls: eyeline_judge (eyeline_judge_facing for a facing), a field's
// verdict, which the page asks at each keystroke; and eyeline_answer, which
// takes every entry at once and gives the whole answer as one record, so
// that the page may work it out in a worker of its own and show and draw
// from the record alone.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answer_spread.hpp"
#include "answer_text.hpp"
#include "coordinate_text.hpp"
#include "next_throw.hpp"
#include "portable_math.hpp"
#include "sight_lines.hpp"
#include "stronghold_estimate.hpp"
#include "way_there.hpp"

namespace {

using eyeline::EstimateKind;
using eyeline::ObservationRanges;
using eyeline::PlanePoint;

// Each throw's fields in the console's order: where it was thrown from, x
// and z; the block its eye hovered above, x and z.
constexpr int fieldsPerThrow = 4;
constexpr int maxThrows = 20;
constexpr int fieldCount = fieldsPerThrow * maxThrows;
std::array<std::optional<float>, fieldCount> fields;
std::array<std::optional<eyeline::StatedPrecision>, fieldCount> precisions;
std::array<bool, fieldCount> blank = [] {
    std::array<bool, fieldCount> all{};
    all.fill(true);
    return all;
}();
// A throw may be noted by the facing while the crosshair was on the eye
// instead of its hover block: then its facing field counts, not its third
// and fourth.
std::array<bool, maxThrows> byFacing{};
std::array<std::optional<float>, maxThrows> facings;
std::array<std::optional<eyeline::StatedPrecision>, maxThrows> facingPrecisions;
std::array<bool, maxThrows> facingBlank = [] {
    std::array<bool, maxThrows> all{};
    all.fill(true);
    return all;
}();
double aim = eyeline::quickAim;
// The pitch that came with a throw's facing, when a copied position line
// gave one: outside the band where the crosshair is on the eye, the facing
// counts for less.
std::array<std::optional<float>, maxThrows> pitches;
std::array<std::string, maxThrows> pitchTexts;

// What one solve found, kept for the page to read.
enum Say {
    sayHeading,
    sayLocation,
    saySpread,
    sayAssumption,
    sayConsole,
    sayBehind,
    sayNether,
    sayWay,
    sayNext,
    sayNextFarther,
    sayUnfinished,
    sayDisagreement,
    sayRefusal,
    sayWaiting,
    sayAim,
    sayPinNote,
    sayDig,
    sayBeyondEdge,
    sayCount
};
// Nothing said but the texts that hold whatever the fields, which the page
// may read before its first answer.
std::array<std::string, sayCount> fixedTexts() {
    std::array<std::string, sayCount> texts;
    texts[sayHeading] = eyeline::estimateHeading;
    texts[sayAssumption] = eyeline::estimateAssumption;
    texts[sayRefusal] = eyeline::refusalText;
    texts[sayBeyondEdge] = eyeline::beyondEdgeText;
    texts[sayWaiting] =
        "The stronghold's location shows here once two throws are complete. With one throw, the "
        "page says where to throw the second.";
    return texts;
}
std::array<std::string, sayCount> said = fixedTexts();

// Marks for the map beside the throws: what each is, and where.
enum MarkKind { markEstimate, markNext, markLeft, markRight, markFarLeft, markFarRight };
struct Mark {
    MarkKind kind;
    PlanePoint at;
};
std::vector<Mark> marks;
std::vector<int> usedThrows;  // the page's throw indices in the answer
int leftOutThrow = -1;
double radius = -1.0;
std::vector<PlanePoint> samples;

// The blanks that the console skips around an entry.
constexpr std::string_view blanks = " \t\n\v\f\r";

std::string_view withoutBlanksAround(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::size_t at(int index) { return static_cast<std::size_t>(index); }

// The fields that count for a throw: its spot's two, then its hover
// block's two or its facing.
int countedFields(int throwIndex) { return byFacing.at(at(throwIndex)) ? 2 : fieldsPerThrow; }

bool isComplete(int throwIndex) {
    if (byFacing.at(at(throwIndex)) && !facings.at(at(throwIndex))) {
        return false;
    }
    for (int i = 0; i < countedFields(throwIndex); ++i) {
        if (!fields.at(at(throwIndex * fieldsPerThrow + i))) {
            return false;
        }
    }
    return true;
}

bool isBlank(int throwIndex) {
    if (byFacing.at(at(throwIndex)) && !facingBlank.at(at(throwIndex))) {
        return false;
    }
    for (int i = 0; i < countedFields(throwIndex); ++i) {
        if (!blank.at(at(throwIndex * fieldsPerThrow + i))) {
            return false;
        }
    }
    return true;
}

// The first two fields are a throwing spot, the other two a hover block.
eyeline::CoordinateRange range(int index) {
    const auto reading =
        index % fieldsPerThrow < 2 ? eyeline::Reading::thrownFrom : eyeline::Reading::landedAt;
    return eyeline::rangeOf(*fields.at(at(index)), *precisions.at(at(index)), reading);
}

bool isOnEye(std::size_t t) {
    const std::optional<float>& pitch = pitches.at(t);
    return !pitch || (*pitch >= eyeline::lowestPitchOnEye && *pitch <= eyeline::highestPitchOnEye);
}

eyeline::NotedThrow notedOf(int throwIndex) {
    const int first = throwIndex * fieldsPerThrow;
    const auto t = at(throwIndex);
    if (byFacing.at(t)) {
        eyeline::FacingNote note{double{*facings.at(t)}, facingPrecisions.at(t)->lastDigit / 2.0,
                                 aim};
        note.crosshairOnEye = isOnEye(t);
        return {range(first), range(first + 1), note};
    }
    return ObservationRanges{range(first), range(first + 1), range(first + 2), range(first + 3)};
}

eyeline::Observation observationOf(int throwIndex) {
    const int first = throwIndex * fieldsPerThrow;
    return {{*fields.at(at(first)), *fields.at(at(first + 1))},
            {*fields.at(at(first + 2)), *fields.at(at(first + 3))}};
}

std::size_t numberOf(int throwIndex) { return static_cast<std::size_t>(throwIndex) + 1; }

void clearAnswer() {
    said = fixedTexts();
    marks.clear();
    usedThrows.clear();
    leftOutThrow = -1;
    radius = -1.0;
    samples.clear();
}

// After the first throw alone: where to throw the second.
void suggestSecond(int throwIndex) {
    const eyeline::NotedThrow first = notedOf(throwIndex);
    const eyeline::SecondSpots spots = eyeline::secondSpots(first);
    const PlanePoint from = eyeline::spotOf(first.ranges);
    said[sayNext] = eyeline::secondThrowSentence(spots, from, numberOf(throwIndex));
    marks = {{markLeft, spots.left}, {markRight, spots.right}};
    // After a facing, the nearer pair alone: its finer line locates from
    // there out to 3,000 blocks.
    if (!first.facing) {
        said[sayNextFarther] = eyeline::fartherSecondThrowSentence(spots, from);
        marks.push_back({markFarLeft, spots.farLeft});
        marks.push_back({markFarRight, spots.farRight});
    }
}

// What the console answers for exactly two throws, and whether that lies
// behind either.
void describeConsole() {
    if (byFacing.at(at(usedThrows[0])) || byFacing.at(at(usedThrows[1]))) {
        return;  // the console asks for hover blocks
    }
    const eyeline::Observation first = observationOf(usedThrows[0]);
    const eyeline::Observation second = observationOf(usedThrows[1]);
    const eyeline::GroundPoint crossing = eyeline::intersectSightLines(first, second);
    said[sayConsole] = eyeline::consoleSentence(crossing);
    if (eyeline::isLocated(crossing)) {
        said[sayBehind] = eyeline::behindWarning(eyeline::liesBehind(crossing, first),
                                                 eyeline::liesBehind(crossing, second));
    }
}

// Everything said around a located estimate from `step`, the last throw of
// which, numbered from 0 as on the page, is `lastThrow`; `used` the page's
// numbers of the throws it rests on.
void describeLocated(const eyeline::HuntStep& step, const std::vector<int>& used, int lastThrow) {
    const eyeline::StrongholdEstimate& estimate = step.reconciled.estimate;
    said[sayLocation] = eyeline::writePlace(estimate.at);
    said[saySpread] = eyeline::estimateSentence(estimate);
    said[sayNether] = eyeline::netherSentence(estimate.at);
    const PlanePoint from = eyeline::spotOf(step.used.back().ranges);
    said[sayWay] =
        eyeline::wayThereSentence(eyeline::wayThere(from, estimate.at), numberOf(lastThrow));
    radius = estimate.nineInTen;
    samples = estimate.samples;
    marks = {{markEstimate, estimate.at}};
    switch (step.pin.verdict) {
        case eyeline::PinVerdict::pinned:
            said[sayNext] = eyeline::pinnedSentence(estimate.nineInTen);
            said[sayDig] = eyeline::digSentence(estimate.at);
            return;
        case eyeline::PinVerdict::unconfirmed:
            said[sayPinNote] =
                eyeline::unconfirmedSentence(numberOf(used[*step.pin.unconfirmedBy]));
            break;
        case eyeline::PinVerdict::looseFit:
            said[sayPinNote] = eyeline::looseFitText;
            break;
        case eyeline::PinVerdict::notClose:
            break;
    }
    const PlanePoint next = *step.next;
    said[sayNext] =
        eyeline::nextThrowSentence(next, eyeline::wayThere(from, next), numberOf(lastThrow));
    marks.push_back({markNext, next});
}

// Where to throw next, from the last of `throws`, numbered `lastThrow`.
void suggest(PlanePoint next, const std::vector<eyeline::NotedThrow>& throws, int lastThrow) {
    const PlanePoint from = eyeline::spotOf(throws.back().ranges);
    said[sayNext] =
        eyeline::nextThrowSentence(next, eyeline::wayThere(from, next), numberOf(lastThrow));
    marks = {{markNext, next}};
}

// What a field holds, as eyeline_judge reports it.
enum FieldVerdict { fieldBlank = 0, fieldNumber = 1, fieldRefused = 2, fieldBeyondEdge = 3 };

// Judges an entry as the console judges one, blanks around it passed over,
// into a field's value, precision and blankness.
int judge(std::string_view text, std::optional<float>& value,
          std::optional<eyeline::StatedPrecision>& precision, bool& isBlankNow) {
    const std::string_view entry = withoutBlanksAround(text);
    value = eyeline::readCoordinate(entry);
    precision = eyeline::readPrecision(entry);
    isBlankNow = entry.empty();
    if (entry.empty()) {
        return fieldBlank;
    }
    return value ? fieldNumber : fieldRefused;
}

// Judges a coordinate as judge does; but a number beyond the world's edge,
// which the console takes, is left out here like a refused entry, with its
// own verdict: no throw is made out there, and its answer would mislead.
int judgePosition(std::string_view text, std::optional<float>& value,
                  std::optional<eyeline::StatedPrecision>& precision, bool& isBlankNow) {
    const int verdict = judge(text, value, precision, isBlankNow);
    if (verdict == fieldNumber && eyeline::isBeyondWorldEdge(withoutBlanksAround(text))) {
        value.reset();
        return fieldBeyondEdge;
    }
    return verdict;
}

// Takes the text of field `index` (0 to 4 * 20 - 1; four to a throw).
void setField(int index, std::string_view text) {
    if (index >= 0 && index < fieldCount) {
        judgePosition(text, fields.at(at(index)), precisions.at(at(index)), blank.at(at(index)));
    }
}

// Takes the pitch that came with throw `throwIndex`'s facing, blank when
// none came with it.
void setPitch(int throwIndex, std::string_view text) {
    if (throwIndex >= 0 && throwIndex < maxThrows) {
        const auto t = at(throwIndex);
        std::optional<eyeline::StatedPrecision> precision;
        bool isBlankNow = true;
        judge(text, pitches.at(t), precision, isBlankNow);
        pitchTexts.at(t) = pitches.at(t) ? std::string(withoutBlanksAround(text)) : "";
    }
}

// What the page says by throw `throwIndex` of its pitch: empty unless it
// is noted by facing with a pitch off the hovering eye.
std::string pitchNote(int throwIndex) {
    if (throwIndex >= 0 && throwIndex < maxThrows && byFacing.at(at(throwIndex)) &&
        !isOnEye(at(throwIndex))) {
        return eyeline::offEyeNote(pitchTexts.at(at(throwIndex)));
    }
    return "";
}

// Takes the facing of throw `throwIndex`, and whether that throw is noted
// by its facing rather than its hover block.
void setFacing(int throwIndex, bool noted, std::string_view text) {
    if (throwIndex >= 0 && throwIndex < maxThrows) {
        const auto t = at(throwIndex);
        byFacing.at(t) = noted;
        judge(text, facings.at(t), facingPrecisions.at(t), facingBlank.at(t));
    }
}

// What the fields give, as eyeline_solve reports it.
enum Answer {
    answerWaiting = 0,   // nothing to say yet
    answerLocated = 1,   // a most likely spot, with its distance
    answerUnpinned = 2,  // complete throws that cannot pin the stronghold down
    answerNoFit = 3,     // complete throws that cannot all be right
    answerOneThrow = 4,  // one throw alone: where to throw the second
};

// Works out the answer from the first `throwCount` throws' fields. Throws
// with every number given take part; throws with some numbers missing or
// refused are left out, with a note; blank throws are passed over. One
// complete throw alone gets the spots for the second.
int eyeline_solve(int throwCount) {
    clearAnswer();
    if (throwCount < 0 || throwCount > maxThrows) {
        return answerWaiting;
    }
    std::vector<std::size_t> unfinished;
    for (int t = 0; t < throwCount; ++t) {
        if (isComplete(t)) {
            usedThrows.push_back(t);
        } else if (!isBlank(t)) {
            unfinished.push_back(numberOf(t));
        }
    }
    // One throw alone: where to throw the second, also while it is being
    // typed.
    if (usedThrows.size() == 1) {
        said[sayUnfinished] = eyeline::unfinishedNote(unfinished);
        const eyeline::NotedThrow first = notedOf(usedThrows[0]);
        if (!eyeline::flightFits(first)) {
            said[sayDisagreement] = eyeline::disagreementText({numberOf(usedThrows[0])}, 0, {});
            return answerNoFit;
        }
        suggestSecond(usedThrows[0]);
        return answerOneThrow;
    }
    if (usedThrows.size() < 2) {
        return answerWaiting;
    }
    said[sayUnfinished] = eyeline::unfinishedNote(unfinished);
    std::vector<eyeline::NotedThrow> throws;
    std::vector<std::size_t> farFetched;
    bool anyFacing = false;
    for (const int t : usedThrows) {
        throws.push_back(notedOf(t));
        anyFacing = anyFacing || byFacing.at(at(t));
        if (!eyeline::flightFits(throws.back())) {
            farFetched.push_back(numberOf(t));
        }
    }
    if (usedThrows.size() == 2) {
        describeConsole();
    }
    const eyeline::HuntStep step = eyeline::huntStep(throws);
    const eyeline::Reconciled& reconciled = step.reconciled;
    std::vector<int> used = usedThrows;
    if (reconciled.leftOut) {
        leftOutThrow = usedThrows[*reconciled.leftOut];
        used.erase(used.begin() + static_cast<std::ptrdiff_t>(*reconciled.leftOut));
    }
    std::vector<std::size_t> suspects;
    for (const std::size_t s : reconciled.suspects) {
        suspects.push_back(numberOf(usedThrows[s]));
    }
    if (reconciled.leftOut || reconciled.estimate.kind == EstimateKind::noFit) {
        // Said once: the console's crossing behind a throw is one of the ways
        // that throws disagree.
        said[sayBehind].clear();
        said[sayDisagreement] = eyeline::disagreementText(
            farFetched, leftOutThrow < 0 ? 0 : numberOf(leftOutThrow), suspects);
    }
    const int lastThrow = used.back();
    switch (reconciled.estimate.kind) {
        case EstimateKind::located:
            describeLocated(step, used, lastThrow);
            if (anyFacing) {
                said[sayAim] = eyeline::aimSentence(aim);
            }
            return answerLocated;
        case EstimateKind::unpinned: {
            said[saySpread] = eyeline::estimateSentence(reconciled.estimate);
            suggest(*step.next, step.used, lastThrow);
            return answerUnpinned;
        }
        case EstimateKind::noFit:
            // A throw from farther to the side tells which is wrong; but a
            // hover block that no flight reaches wants its numbers checked.
            if (farFetched.empty()) {
                suggest(*step.next, step.used, lastThrow);
            }
            break;
    }
    return answerNoFit;
}

// The names the page reads the answer by: every text (Say), the answer's
// kinds and the marks' kinds. A text added to Say needs its line here
// too, which the check below asks for.
constexpr std::array<std::pair<Say, std::string_view>, sayCount> sayNames{{
    {sayHeading, "heading"},
    {sayLocation, "location"},
    {saySpread, "spread"},
    {sayAssumption, "assumption"},
    {sayConsole, "console"},
    {sayBehind, "behind"},
    {sayNether, "nether"},
    {sayWay, "way"},
    {sayNext, "next"},
    {sayNextFarther, "nextFarther"},
    {sayUnfinished, "unfinished"},
    {sayDisagreement, "disagreement"},
    {sayRefusal, "refusal"},
    {sayWaiting, "waiting"},
    {sayAim, "aim"},
    {sayPinNote, "pinNote"},
    {sayDig, "dig"},
    {sayBeyondEdge, "beyondEdge"},
}};

// Each text named once, and by a name of its own: a line left out of the
// table above would leave a text nameless, or name the first twice.
constexpr bool everyTextNamedOnce() {
    for (int text = 0; text < sayCount; ++text) {
        int found = 0;
        for (const auto& [say, name] : sayNames) {
            found += say == text && !name.empty() ? 1 : 0;
        }
        if (found != 1) {
            return false;
        }
    }
    return true;
}
static_assert(everyTextNamedOnce(), "every Say needs its one line in sayNames");

std::string_view answerName(int answer) {
    switch (answer) {
        case answerLocated:
            return "located";
        case answerUnpinned:
            return "unpinned";
        case answerNoFit:
            return "noFit";
        case answerOneThrow:
            return "oneThrow";
        default:
            return "waiting";
    }
}

constexpr std::array<std::string_view, 6> markNames{"estimate", "next",    "left",
                                                    "right",    "farLeft", "farRight"};

// For drawing only: a field's value, 0 when it holds no number.
double fieldValue(int index) {
    const auto& field = fields.at(at(index));
    return field ? double{*field} : 0.0;
}

// For drawing only: a point on throw `throwIndex`'s sight line past its
// spot: its hover block as typed, or 12 blocks along its facing.
PlanePoint toward(int throwIndex) {
    const int first = throwIndex * fieldsPerThrow;
    const auto t = at(throwIndex);
    if (!byFacing.at(t) || !facings.at(t) || !fields.at(at(first)) || !fields.at(at(first + 1))) {
        return {fieldValue(first + 2), fieldValue(first + 3)};
    }
    const eyeline::SineCosine sc = eyeline::portableSineCosineDegrees(double{*facings.at(t)});
    return {double{*fields.at(at(first))} - 12.0 * sc.sine,
            double{*fields.at(at(first + 1))} + 12.0 * sc.cosine};
}

// The answer as one JSON object, written as the page reads it.
class Record {
  public:
    void text(std::string_view value) {
        out_ += '"';
        for (const char c : value) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                constexpr std::string_view hex = "0123456789abcdef";
                const auto code = static_cast<std::size_t>(static_cast<unsigned char>(c));
                out_ += "\\u00";
                out_ += hex[code / 16];
                out_ += hex[code % 16];
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }
    // Every digit a double holds, so that the map draws what the C++ worked
    // out; null, which JSON has for want of infinities, for a point beyond
    // any the page could draw.
    void number(double value) {
        if (!std::isfinite(value)) {
            out_ += "null";
            return;
        }
        std::array<char, 32> digits{};
        const int length = std::snprintf(digits.data(), digits.size(), "%.17g", value);
        out_.append(digits.data(), static_cast<std::size_t>(std::max(length, 0)));
    }
    void number(int value) { out_ += std::to_string(value); }
    void point(PlanePoint p) {
        out_ += '[';
        number(p.x);
        out_ += ',';
        number(p.z);
        out_ += ']';
    }
    void key(std::string_view name) {
        comma();
        text(name);
        out_ += ':';
    }
    // Between the members of an object or an array, not before the first.
    void comma() {
        if (!out_.empty() && out_.back() != '{' && out_.back() != '[') {
            out_ += ',';
        }
    }
    void raw(std::string_view part) { out_ += part; }
    const std::string& written() const { return out_; }

  private:
    std::string out_;
};

// Each throw in the answer: its number on the page (from 0), its spot and
// a point on its sight line past it, and whether it is noted by facing.
void writeUsedThrows(Record& record) {
    record.key("used");
    record.raw("[");
    for (const int t : usedThrows) {
        record.comma();
        record.raw("{");
        record.key("throw");
        record.number(t);
        record.key("from");
        record.point({fieldValue(t * fieldsPerThrow), fieldValue(t * fieldsPerThrow + 1)});
        record.key("toward");
        record.point(toward(t));
        record.key("byFacing");
        record.raw(byFacing.at(at(t)) ? "true" : "false");
        record.raw("}");
    }
    record.raw("]");
}

void writeMarks(Record& record) {
    record.key("marks");
    record.raw("[");
    for (const Mark& mark : marks) {
        record.comma();
        record.raw("{");
        record.key("kind");
        record.text(markNames.at(at(mark.kind)));
        record.key("at");
        record.point(mark.at);
        record.raw("}");
    }
    record.raw("]");
}

// Everything eyeline_solve found for `throwCount` throws: its kind, every
// text by name (empty when it has none to say), each throw's note on its
// pitch (empty for none), the throws it used and the one it left out (-1
// for none), the marks, the 9-in-10 distance (-1 for none) and the points
// drawn from the likelihood.
std::string written(int answer, int throwCount) {
    Record record;
    record.raw("{");
    record.key("kind");
    record.text(answerName(answer));
    record.key("say");
    record.raw("{");
    for (const auto& [say, name] : sayNames) {
        record.key(name);
        record.text(said.at(at(say)));
    }
    record.raw("}");
    record.key("pitchNotes");
    record.raw("[");
    for (int t = 0; t < throwCount; ++t) {
        record.comma();
        record.text(pitchNote(t));
    }
    record.raw("]");
    writeUsedThrows(record);
    record.key("leftOut");
    record.number(leftOutThrow);
    writeMarks(record);
    record.key("radius");
    record.number(radius);
    record.key("samples");
    record.raw("[");
    for (const PlanePoint& sample : samples) {
        record.comma();
        record.point(sample);
    }
    record.raw("]}");
    return record.written();
}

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

std::optional<std::string_view> takeText(std::string_view& rest) {
    const std::optional<std::size_t> length = takeLength(rest);
    if (!length) {
        return std::nullopt;
    }
    const std::string_view text = rest.substr(0, *length);
    rest.remove_prefix(*length);
    return text;
}

// Takes every entry as the page hands them over, in one text: the aim ('s'
// for steady, 'q' for quick), then for each throw how it is noted ('b' by
// its hover block, 'f' by its facing) and its six texts, the four fields,
// the facing, then the pitch that came with a pasted facing (empty for
// none), each as its length in bytes, a colon and the bytes, so that any
// text fits, NULs and all. Says how many throws it took, or
// nothing for a text not so made, which the page never sends.
std::optional<int> takeEntries(std::string_view rest) {
    if (rest.empty() || (rest.front() != 's' && rest.front() != 'q')) {
        return std::nullopt;
    }
    aim = rest.front() == 's' ? eyeline::steadyAim : eyeline::quickAim;
    rest.remove_prefix(1);
    int throwCount = 0;
    for (; !rest.empty(); ++throwCount) {
        if (throwCount == maxThrows || (rest.front() != 'b' && rest.front() != 'f')) {
            return std::nullopt;
        }
        const bool noted = rest.front() == 'f';
        rest.remove_prefix(1);
        std::array<std::string_view, fieldsPerThrow + 2> texts;
        for (auto& text : texts) {
            const std::optional<std::string_view> taken = takeText(rest);
            if (!taken) {
                return std::nullopt;
            }
            text = *taken;
        }
        for (int i = 0; i < fieldsPerThrow; ++i) {
            setField(throwCount * fieldsPerThrow + i, texts.at(at(i)));
        }
        setFacing(throwCount, noted, texts.at(at(fieldsPerThrow)));
        setPitch(throwCount, texts.back());
    }
    // The throws not handed over are blank.
    for (int t = throwCount; t < maxThrows; ++t) {
        for (int i = 0; i < fieldsPerThrow; ++i) {
            setField(t * fieldsPerThrow + i, {});
        }
        setFacing(t, false, {});
        setPitch(t, {});
    }
    return throwCount;
}

std::string lastRecord;

// The verdict of `judgeText` on `length` bytes at `text` from the page;
// null text, for memory the page could not allocate, is refused.
int verdictOn(const char* text, int length,
              int (*judgeText)(std::string_view, std::optional<float>&,
                               std::optional<eyeline::StatedPrecision>&, bool&)) {
    if (text == nullptr || length < 0) {
        return fieldRefused;
    }
    std::optional<float> value;
    std::optional<eyeline::StatedPrecision> precision;
    bool isBlankNow = true;
    return judgeText({text, static_cast<std::size_t>(length)}, value, precision, isBlankNow);
}

}  // namespace

extern "C" {

// The most throws the page may show.
EMSCRIPTEN_KEEPALIVE int eyeline_max_throws() { return maxThrows; }

// Judges the text of one coordinate field as the console judges one entry
// (FieldVerdict), a number beyond the world's edge aside: `length` bytes of
// UTF-8 in memory the page allocated, so that any length fits; null when it
// could not allocate, which refuses the entry. The length, not a
// terminating NUL, ends the entry: a NUL pasted into a field is part of it
// and refused, as the console refuses it. Blanks around the entry are
// passed over, as the console passes them over.
EMSCRIPTEN_KEEPALIVE int eyeline_judge(const char* text, int length) {
    return verdictOn(text, length, judgePosition);
}

// Judges a facing's text as eyeline_judge judges a coordinate's; a facing
// has no world's edge.
EMSCRIPTEN_KEEPALIVE int eyeline_judge_facing(const char* text, int length) {
    return verdictOn(text, length, judge);
}

// The whole answer to every entry (takeEntries above; `length` bytes at
// `entries`, as eyeline_judge takes a field's), as one JSON record
// (written above), valid until the next call. An empty text where the
// entries are not so made, or the page could not allocate them.
EMSCRIPTEN_KEEPALIVE const char* eyeline_answer(const char* entries, int length) {
    lastRecord.clear();
    if (entries == nullptr || length < 0) {
        return lastRecord.c_str();
    }
    const std::optional<int> throwCount = takeEntries({entries, static_cast<std::size_t>(length)});
    if (throwCount) {
        lastRecord = written(eyeline_solve(*throwCount), *throwCount);
    }
    return lastRecord.c_str();
}

}  // extern "C"
