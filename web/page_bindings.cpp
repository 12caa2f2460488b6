// The browser page's way into the C++: the page hands over what is typed in
// its fields, four to a throw, and reads back every verdict, value and text
// it shows. So the page judges and writes numbers exactly as the console
// does, and every figure it shows is worked out here.

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

// What a field holds, as eyeline_set_field reports it.
enum FieldVerdict { fieldBlank = 0, fieldNumber = 1, fieldRefused = 2, fieldBeyondEdge = 3 };

// Judges `length` bytes at `text` as the console judges one entry, blanks
// around it passed over, into a field's value, precision and blankness;
// null text, for memory the page could not allocate, is refused.
int judge(const char* text, int length, std::optional<float>& value,
          std::optional<eyeline::StatedPrecision>& precision, bool& isBlankNow) {
    if (text == nullptr || length < 0) {
        value.reset();
        isBlankNow = false;
        return fieldRefused;
    }
    const std::string_view entry = withoutBlanksAround({text, static_cast<std::size_t>(length)});
    value = eyeline::readCoordinate(entry);
    precision = eyeline::readPrecision(entry);
    isBlankNow = entry.empty();
    if (entry.empty()) {
        return fieldBlank;
    }
    return value ? fieldNumber : fieldRefused;
}

}  // namespace

extern "C" {

// Takes the text of field `index` (0 to 4 * 20 - 1; four to a throw):
// `length` bytes of UTF-8 in memory the page allocated, so that any length
// fits; null when it could not allocate, which refuses the entry. The
// length, not a terminating NUL, ends the entry: a NUL pasted into a field
// is part of it and refused, as the console refuses it. Blanks around the
// entry are passed over, as the console passes them over; what remains is
// judged as the console judges one entry. A number beyond the world's edge,
// which the console takes, is left out here like a refused entry, with its
// own verdict: no throw is made out there, and its answer would mislead.
EMSCRIPTEN_KEEPALIVE int eyeline_set_field(int index, const char* text, int length) {
    if (index < 0 || index >= fieldCount) {
        return fieldRefused;
    }
    auto& value = fields.at(at(index));
    const int verdict = judge(text, length, value, precisions.at(at(index)), blank.at(at(index)));
    if (verdict == fieldNumber &&
        eyeline::isBeyondWorldEdge(withoutBlanksAround({text, static_cast<std::size_t>(length)}))) {
        value.reset();
        return fieldBeyondEdge;
    }
    return verdict;
}

// Takes the facing of throw `throwIndex`, as eyeline_set_field takes a
// field's text; and whether that throw is noted by its facing rather than
// its hover block.
EMSCRIPTEN_KEEPALIVE int eyeline_set_facing(int throwIndex, const char* text, int length) {
    if (throwIndex < 0 || throwIndex >= maxThrows) {
        return fieldRefused;
    }
    const auto t = at(throwIndex);
    return judge(text, length, facings.at(t), facingPrecisions.at(t), facingBlank.at(t));
}

// Takes the pitch that came with throw `throwIndex`'s facing, as
// eyeline_set_facing takes the facing; blank when none came with it.
EMSCRIPTEN_KEEPALIVE int eyeline_set_pitch(int throwIndex, const char* text, int length) {
    if (throwIndex < 0 || throwIndex >= maxThrows) {
        return fieldRefused;
    }
    const auto t = at(throwIndex);
    std::optional<eyeline::StatedPrecision> precision;
    bool isBlankNow = true;
    const int verdict = judge(text, length, pitches.at(t), precision, isBlankNow);
    pitchTexts.at(t) = pitches.at(t) ? std::string(withoutBlanksAround({text, at(length)})) : "";
    return verdict;
}

// What the page says by throw `throwIndex` of its pitch: empty unless it
// is noted by facing with a pitch off the hovering eye.
EMSCRIPTEN_KEEPALIVE const char* eyeline_pitch_note(int throwIndex) {
    static std::string note;
    note.clear();
    if (throwIndex >= 0 && throwIndex < maxThrows && byFacing.at(at(throwIndex)) &&
        !isOnEye(at(throwIndex))) {
        note = eyeline::offEyeNote(pitchTexts.at(at(throwIndex)));
    }
    return note.c_str();
}

EMSCRIPTEN_KEEPALIVE void eyeline_set_by_facing(int throwIndex, int on) {
    if (throwIndex >= 0 && throwIndex < maxThrows) {
        byFacing.at(at(throwIndex)) = on != 0;
    }
}

// Whether the player's aim at the eyes was steady: the aim the estimate
// assumes for facings.
EMSCRIPTEN_KEEPALIVE void eyeline_set_steady_aim(int on) {
    aim = on != 0 ? eyeline::steadyAim : eyeline::quickAim;
}

// The most throws the page may show.
EMSCRIPTEN_KEEPALIVE int eyeline_max_throws() { return maxThrows; }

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
EMSCRIPTEN_KEEPALIVE int eyeline_solve(int throwCount) {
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

// After eyeline_solve: a text it worked out (Say above), empty when it has
// none to say.
EMSCRIPTEN_KEEPALIVE const char* eyeline_say(int which) {
    if (which < 0 || which >= sayCount) {
        return "";
    }
    return said.at(at(which)).c_str();
}

// After eyeline_solve, for the map: the throws in the answer (the page's
// throw indices from 0) and the one left out (-1 for none); the marks, by
// kind and place (axis 0 for x); the 9-in-10 distance (-1 for none); points
// drawn from the likelihood.
EMSCRIPTEN_KEEPALIVE int eyeline_used_count() { return static_cast<int>(usedThrows.size()); }
EMSCRIPTEN_KEEPALIVE int eyeline_used_throw(int i) {
    return i >= 0 && at(i) < usedThrows.size() ? usedThrows[at(i)] : -1;
}
EMSCRIPTEN_KEEPALIVE int eyeline_left_out() { return leftOutThrow; }
EMSCRIPTEN_KEEPALIVE int eyeline_mark_count() { return static_cast<int>(marks.size()); }
EMSCRIPTEN_KEEPALIVE int eyeline_mark_kind(int i) {
    return i >= 0 && at(i) < marks.size() ? marks[at(i)].kind : -1;
}
EMSCRIPTEN_KEEPALIVE double eyeline_mark(int i, int axis) {
    if (i < 0 || at(i) >= marks.size()) {
        return 0.0;
    }
    return axis == 0 ? marks[at(i)].at.x : marks[at(i)].at.z;
}
EMSCRIPTEN_KEEPALIVE double eyeline_radius() { return radius; }
EMSCRIPTEN_KEEPALIVE int eyeline_sample_count() { return static_cast<int>(samples.size()); }
EMSCRIPTEN_KEEPALIVE double eyeline_sample(int i, int axis) {
    if (i < 0 || at(i) >= samples.size()) {
        return 0.0;
    }
    return axis == 0 ? samples[at(i)].x : samples[at(i)].z;
}

// For drawing only: a field's value, 0 when it holds no number.
EMSCRIPTEN_KEEPALIVE double eyeline_field_value(int index) {
    if (index < 0 || index >= fieldCount) {
        return 0.0;
    }
    const auto& field = fields.at(at(index));
    return field ? double{*field} : 0.0;
}

// For drawing only: a point on throw `throwIndex`'s sight line past its
// spot, by axis: its hover block as typed, or 12 blocks along its facing.
EMSCRIPTEN_KEEPALIVE double eyeline_toward(int throwIndex, int axis) {
    if (throwIndex < 0 || throwIndex >= maxThrows) {
        return 0.0;
    }
    const int first = throwIndex * fieldsPerThrow;
    const auto t = at(throwIndex);
    if (!byFacing.at(t) || !facings.at(t) || !fields.at(at(first)) || !fields.at(at(first + 1))) {
        return eyeline_field_value(first + 2 + (axis == 0 ? 0 : 1));
    }
    const eyeline::SineCosine sc = eyeline::portableSineCosineDegrees(double{*facings.at(t)});
    const double spot = double{*fields.at(at(first + (axis == 0 ? 0 : 1)))};
    return axis == 0 ? spot - 12.0 * sc.sine : spot + 12.0 * sc.cosine;
}
EMSCRIPTEN_KEEPALIVE int eyeline_by_facing(int throwIndex) {
    return throwIndex >= 0 && throwIndex < maxThrows && byFacing.at(at(throwIndex)) ? 1 : 0;
}

}  // extern "C"
