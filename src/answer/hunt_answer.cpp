#include "hunt_answer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "answer_text.hpp"
#include "coordinate_text.hpp"
#include "facing_text.hpp"
#include "next_throw.hpp"
#include "noted_throw.hpp"
#include "portable_math.hpp"
#include "sight_lines.hpp"
#include "way_there.hpp"

namespace eyeline {

const std::array<NamedText, 24> answerTextNames{{
    {"heading", &AnswerTexts::heading},
    {"location", &AnswerTexts::location},
    {"spread", &AnswerTexts::spread},
    {"assumption", &AnswerTexts::assumption},
    {"console", &AnswerTexts::console},
    {"behind", &AnswerTexts::behind},
    {"nether", &AnswerTexts::nether},
    {"way", &AnswerTexts::way},
    {"next", &AnswerTexts::next},
    {"nextFarther", &AnswerTexts::nextFarther},
    {"unfinished", &AnswerTexts::unfinished},
    {"disagreement", &AnswerTexts::disagreement},
    {"refusal", &AnswerTexts::refusal},
    {"waiting", &AnswerTexts::waiting},
    {"aim", &AnswerTexts::aim},
    {"pinNote", &AnswerTexts::pinNote},
    {"dig", &AnswerTexts::dig},
    {"beyondEdge", &AnswerTexts::beyondEdge},
    {"facingRange", &AnswerTexts::facingRange},
    {"answerBeyondEdge", &AnswerTexts::answerBeyondEdge},
    {"chunk", &AnswerTexts::chunk},
    {"otherChunks", &AnswerTexts::otherChunks},
    {"settingNote", &AnswerTexts::settingNote},
    {"copiedElsewhere", &AnswerTexts::copiedElsewhere},
}};

namespace {

// The blanks that the console skips around an entry.
constexpr std::string_view blanks = " \t\n\v\f\r";

std::string_view withoutBlanksAround(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The minus sign that text set by a word processor, or copied from a web
// page, carries (U+2212): read as the hyphen-minus it stands for.
constexpr std::string_view unicodeMinus = "\u2212";

std::string withPlainMinus(std::string_view text) {
    std::string plain(text);
    for (std::size_t at = plain.find(unicodeMinus); at != std::string::npos;
         at = plain.find(unicodeMinus, at + 1)) {
        plain.replace(at, unicodeMinus.size(), "-");
    }
    return plain;
}

// One field read: its value and precision when it counts, and its verdict.
struct Field {
    std::optional<float> value;
    std::optional<StatedPrecision> precision;
    FieldVerdict verdict = FieldVerdict::blank;
    // A number beyond the world's edge, as its decimal reads.
    bool beyondEdge = false;
    // Refused for being longer than any number the console reads.
    bool tooLong = false;

    bool blank() const { return verdict == FieldVerdict::blank; }
};

Field readField(std::string_view text) {
    const std::string plain = withPlainMinus(text);
    const std::string_view entry = withoutBlanksAround(plain);
    Field field;
    if (entry.empty()) {
        return field;
    }
    const std::optional<CoordinateEntry> read = readCoordinateEntry(entry);
    if (!read) {
        field.verdict = FieldVerdict::refused;
        field.tooLong = entry.size() > maxEntryLength;
        return field;
    }
    field.value = read->value;
    field.precision = read->precision;
    field.beyondEdge = read->beyondEdge;
    field.verdict = FieldVerdict::number;
    return field;
}

// A number in the form the page's paste reads one (web/paste.js):
//     [+|-] digits [. [digits]] [exponent]
//     [+|-] . digits [exponent]          where exponent is (e|E) [+|-] digits
bool hasNumberForm(std::string_view part) {
    std::size_t at = 0;
    const auto sign = [&part, &at]() {
        if (at < part.size() && (part[at] == '+' || part[at] == '-')) {
            ++at;
        }
    };
    const auto digits = [&part, &at]() {
        const std::size_t start = at;
        while (at < part.size() && part[at] >= '0' && part[at] <= '9') {
            ++at;
        }
        return at - start;
    };
    sign();
    const std::size_t whole = digits();
    std::size_t fraction = 0;
    if (at < part.size() && part[at] == '.') {
        ++at;
        fraction = digits();
    }
    if (whole == 0 && fraction == 0) {
        return false;
    }
    if (at < part.size() && (part[at] == 'e' || part[at] == 'E')) {
        ++at;
        sign();
        if (digits() == 0) {
            return false;
        }
    }
    return at == part.size();
}

std::vector<std::string_view> blankSeparated(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t at = text.find_first_not_of(blanks); at != std::string_view::npos;) {
        const std::size_t end = text.find_first_of(blanks, at);
        parts.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        at = text.find_first_not_of(blanks, end);
    }
    return parts;
}

// Whether `text` is a position line that the game's copy key wrote outside
// the overworld, as the page's paste tells one: words ending in four
// numbers or more, or a command ("/execute ...") ending in any, whose words
// hold "in" and then "<namespace>:<dimension>" of another dimension. Such
// a line reaches a field through an address (the line pasted there, or an
// entry that held it), where no paste was refused.
bool isCopiedOutsideTheOverworld(std::string_view text) {
    const std::string plain = withPlainMinus(text);
    const std::vector<std::string_view> parts = blankSeparated(plain);
    std::size_t numbers = 0;
    while (numbers < parts.size() && hasNumberForm(parts[parts.size() - 1 - numbers])) {
        ++numbers;
    }
    const std::size_t words = parts.size() - numbers;
    const bool command = words > 0 && parts.front().front() == '/' && numbers > 0;
    if (words == 0 || !(command || numbers >= 4)) {
        return false;
    }
    const auto wordsEnd = parts.begin() + static_cast<std::ptrdiff_t>(words);
    const auto in = std::find(parts.begin(), wordsEnd, std::string_view("in"));
    if (in == wordsEnd || in + 1 == wordsEnd) {
        return false;
    }
    const std::string_view place = *(in + 1);
    const std::size_t colon = place.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string_view dimension = place.substr(colon + 1);
    return !dimension.empty() && dimension != "overworld";
}

// A number that no place or facing can be: left out like a refused entry,
// with a verdict of its own.
Field outOfBounds(Field field, FieldVerdict verdict) {
    field.value.reset();
    field.verdict = verdict;
    return field;
}

// What no number is, said by why where a line was copied outside the
// overworld.
Field refusedOrElsewhere(Field field, std::string_view text) {
    if (field.verdict == FieldVerdict::refused && isCopiedOutsideTheOverworld(text)) {
        return outOfBounds(field, FieldVerdict::otherDimension);
    }
    return field;
}

// A coordinate's field, its value left out beyond the world's edge.
Field positionField(std::string_view text) {
    const Field field = readField(text);
    if (field.value && field.beyondEdge) {
        return outOfBounds(field, FieldVerdict::beyondEdge);
    }
    return refusedOrElsewhere(field, text);
}

// A facing's field, read as the screen shows it whatever turns it counts;
// refused where so many turns have lost its hundredths.
Field facingField(std::string_view text) {
    const std::string plain = withPlainMinus(text);
    const ShownFacing shown = facingAsShown(withoutBlanksAround(plain));
    switch (shown.status) {
        case FacingStatus::shown:
            return readField(shown.text);
        case FacingStatus::tooManyTurns:
            return outOfBounds(readField(text), FieldVerdict::facingOutOfRange);
        case FacingStatus::notANumber:
            break;
    }
    return refusedOrElsewhere(readField(text), text);
}

// One throw's fields as read.
struct PageThrow {
    bool byFacing = false;
    std::array<Field, 4> fields;
    Field facing;
    std::optional<float> pitch;
    std::string pitchText;

    // The fields that count: the spot's two, then the hover block's two or
    // the facing.
    std::size_t countedFields() const { return byFacing ? 2 : fields.size(); }

    bool isComplete() const {
        if (byFacing && !facing.value) {
            return false;
        }
        return std::all_of(fields.begin(),
                           fields.begin() + static_cast<std::ptrdiff_t>(countedFields()),
                           [](const Field& f) { return f.value.has_value(); });
    }

    bool isBlank() const {
        if (byFacing && !facing.blank()) {
            return false;
        }
        return std::all_of(fields.begin(),
                           fields.begin() + static_cast<std::ptrdiff_t>(countedFields()),
                           [](const Field& f) { return f.blank(); });
    }

    // Whether a field that counts holds an entry that is left out: one
    // refused, beyond the world's edge or out of a facing's range.
    bool hasLeftOutEntry() const {
        const auto leftOut = [](const Field& f) { return !f.blank() && !f.value; };
        if (byFacing && leftOut(facing)) {
            return true;
        }
        return std::any_of(fields.begin(),
                           fields.begin() + static_cast<std::ptrdiff_t>(countedFields()), leftOut);
    }

    bool isOnEye() const {
        return !pitch || (*pitch >= lowestPitchOnEye && *pitch <= highestPitchOnEye);
    }
};

PageThrow readThrow(const ThrowEntries& entries) {
    PageThrow t;
    t.byFacing = entries.byFacing;
    for (std::size_t i = 0; i < t.fields.size(); ++i) {
        t.fields.at(i) = positionField(entries.fields.at(i));
    }
    t.facing = facingField(entries.facing);
    t.pitch = readField(entries.pitch).value;
    t.pitchText = t.pitch ? std::string(withoutBlanksAround(withPlainMinus(entries.pitch))) : "";
    return t;
}

// The verdict that leaves an entry out, if any: an entry too long to read
// is told apart from one that is no number.
std::optional<EntryVerdict> leftOutVerdict(const Field& field) {
    switch (field.verdict) {
        case FieldVerdict::blank:
        case FieldVerdict::number:
            return std::nullopt;
        case FieldVerdict::beyondEdge:
            return EntryVerdict::beyondEdge;
        case FieldVerdict::facingOutOfRange:
            return EntryVerdict::facingOutOfRange;
        case FieldVerdict::otherDimension:
            return EntryVerdict::otherDimension;
        case FieldVerdict::refused:
            break;
    }
    return field.tooLong ? EntryVerdict::tooLong : EntryVerdict::refused;
}

// The entries of throw `index` that count (the hover block's or the
// facing, as it is noted) that are left out, and why, onto `out`.
void addLeftOutEntries(const PageThrow& t, std::size_t index, std::vector<EntryLeftOut>& out) {
    for (std::size_t i = 0; i < t.countedFields(); ++i) {
        if (const auto verdict = leftOutVerdict(t.fields.at(i))) {
            out.push_back({index, static_cast<EntryField>(i), *verdict});
        }
    }
    if (t.byFacing) {
        if (const auto verdict = leftOutVerdict(t.facing)) {
            out.push_back({index, EntryField::facing, *verdict});
        }
    }
}

// The first two fields are a throwing spot, the other two a hover block.
CoordinateRange rangeOfField(const PageThrow& t, std::size_t i) {
    const Reading reading = i < 2 ? Reading::thrownFrom : Reading::landedAt;
    return rangeOf(*t.fields.at(i).value, *t.fields.at(i).precision, reading);
}

NotedThrow notedOf(const PageThrow& t, double aim) {
    if (t.byFacing) {
        FacingNote note{double{*t.facing.value}, facingHalfDigit(*t.facing.precision), aim};
        note.crosshairOnEye = t.isOnEye();
        return {rangeOfField(t, 0), rangeOfField(t, 1), note};
    }
    return ObservationRanges{rangeOfField(t, 0), rangeOfField(t, 1), rangeOfField(t, 2),
                             rangeOfField(t, 3)};
}

// For drawing only: a field's value, 0 when it holds no number.
double valueOf(const Field& field) { return field.value ? double{*field.value} : 0.0; }

// For drawing only: a point on the throw's sight line past its spot: its
// hover block as typed, or 12 blocks along its facing.
PlanePoint towardOf(const PageThrow& t) {
    const PlanePoint from{valueOf(t.fields[0]), valueOf(t.fields[1])};
    if (!t.byFacing || !t.facing.value || !t.fields[0].value || !t.fields[1].value) {
        return {valueOf(t.fields[2]), valueOf(t.fields[3])};
    }
    const SineCosine sc = portableSineCosineDegrees(double{*t.facing.value});
    return {from.x - 12.0 * sc.sine, from.z + 12.0 * sc.cosine};
}

std::size_t numberOf(std::size_t index) { return index + 1; }

bool isBeyondTheWorld(PlanePoint p) {
    return std::fabs(p.x) > worldEdge || std::fabs(p.z) > worldEdge;
}

// The texts that hold whatever the fields, which the page may show before
// its first answer.
AnswerTexts fixedTexts() {
    AnswerTexts texts;
    texts.heading = estimateHeading;
    texts.assumption = estimateAssumption;
    texts.refusal = refusalText;
    texts.beyondEdge = beyondEdgeText;
    texts.facingRange = facingRangeText;
    texts.copiedElsewhere = copiedElsewhereText;
    texts.waiting =
        "The stronghold's location shows here once two throws are complete. With one throw, the "
        "page says where to throw the second.";
    return texts;
}

// A spot to walk to no nearer the world's edge than this: a chunk inside.
constexpr double farthestSpot = worldEdge - chunkSize;

PlanePoint withinTheWorld(PlanePoint p) {
    return {std::clamp(p.x, -farthestSpot, farthestSpot),
            std::clamp(p.z, -farthestSpot, farthestSpot)};
}

// The top chunks hold this much of the chance or more: the list says
// where, rather than a point and a distance.
constexpr double listedShare = 0.5;

double listedChance(const std::vector<ChunkChance>& top) {
    double sum = 0.0;
    for (const ChunkChance& c : top) {
        sum += c.chance;
    }
    return sum;
}

// Works the answer out step by step, each step filling in its part.
class Answering {
  public:
    explicit Answering(const HuntEntries& entries);
    HuntAnswer answer() &&;

  private:
    void readThrows(const HuntEntries& entries);
    AnswerKind afterOneThrow();
    AnswerKind afterTwoOrMore();
    void describeConsole();
    void nameWrongThrows(const ChunkHunt& hunt);
    void noteSettings(const ChunkHunt& hunt);
    void describeLocated(const ChunkHunt& hunt, std::size_t lastThrow, PlanePoint from);
    void describePin(const ChunkHunt& hunt);
    void explainOneMoreThrow(const ChunkHunt& hunt);
    void suggestSecond(const NotedThrow& first, std::size_t from);
    void suggest(PlanePoint next, PlanePoint from, std::size_t lastThrow);
    void adviseFromFitting(const std::vector<NotedThrow>& throws, PlanePoint from,
                           std::size_t lastThrow);
    void throwAgain(PlanePoint from);
    void leaveTheWorldOut();
    bool isNamedWrong(std::size_t index) const {
        return a_.leftOut == index || std::find(a_.alsoLeftOut.begin(), a_.alsoLeftOut.end(),
                                                index) != a_.alsoLeftOut.end();
    }
    // The numbers (from 1) of the throws named as not fitting, in order.
    std::vector<std::size_t> namedWrong() const;
    bool isFarFetched(std::size_t index) const {
        return std::find(farFetched_.begin(), farFetched_.end(), numberOf(index)) !=
               farFetched_.end();
    }

    HuntAnswer a_;
    double aim_;
    GameVersion version_;
    PriorShape prior_;
    std::vector<PageThrow> throws_;
    // The page's indices of the complete throws.
    std::vector<std::size_t> complete_;
    std::vector<std::size_t> unfinished_;
    // The numbers (from 1) of throws left out for an entry that is.
    std::vector<std::size_t> refused_;
    // The numbers (from 1) of complete throws whose hover block no flight
    // reaches.
    std::vector<std::size_t> farFetched_;
};

Answering::Answering(const HuntEntries& entries)
    : aim_(entries.aim ? *entries.aim : (entries.steady ? steadyAim : quickAim)),
      version_(entries.version),
      prior_(entries.anywhere ? PriorShape::bounded : PriorShape::rings) {
    a_.version = version_;
    a_.say = fixedTexts();
    readThrows(entries);
}

void Answering::readThrows(const HuntEntries& entries) {
    const std::size_t count = std::min(entries.throws.size(), maxThrows);
    for (std::size_t i = 0; i < count; ++i) {
        throws_.push_back(readThrow(entries.throws[i]));
        const PageThrow& t = throws_.back();
        addLeftOutEntries(t, i, a_.leftOutEntries);
        a_.pitchNotes.push_back(t.byFacing && !t.isOnEye() ? offEyeNote(t.pitchText) : "");
        if (t.isComplete()) {
            complete_.push_back(i);
            const PlanePoint from{valueOf(t.fields[0]), valueOf(t.fields[1])};
            a_.used.push_back({i, from, towardOf(t), t.byFacing});
        } else if (t.hasLeftOutEntry()) {
            refused_.push_back(numberOf(i));
        } else if (!t.isBlank()) {
            unfinished_.push_back(numberOf(i));
        }
    }
}

HuntAnswer Answering::answer() && {
    if (complete_.size() == 1) {
        a_.kind = afterOneThrow();
    } else if (complete_.size() >= 2) {
        a_.kind = afterTwoOrMore();
    }
    return std::move(a_);
}

// One throw alone: where to throw the second, also while it is being typed.
AnswerKind Answering::afterOneThrow() {
    a_.say.unfinished = unfinishedNote(unfinished_, refused_);
    const std::size_t only = complete_[0];
    const NotedThrow first = notedOf(throws_[only], aim_);
    if (!flightFits(first)) {
        a_.say.disagreement = disagreementText({numberOf(only)}, 0, {});
        throwAgain(spotOf(first.ranges));
        return AnswerKind::noFit;
    }
    suggestSecond(first, only);
    return AnswerKind::oneThrow;
}

void Answering::suggestSecond(const NotedThrow& first, std::size_t from) {
    SecondSpots spots = secondSpots(first);
    bool moved = false;
    for (PlanePoint* spot : {&spots.left, &spots.right, &spots.farLeft, &spots.farRight}) {
        const PlanePoint inside = withinTheWorld(*spot);
        moved = moved || inside.x != spot->x || inside.z != spot->z;
        *spot = inside;
    }
    const PlanePoint spot = spotOf(first.ranges);
    // Spots moved in from the world's edge are no longer the usual walk
    // and turn: the advice says each one's own way.
    a_.say.next = moved ? secondThrowAtEdgeSentence(spots, spot, numberOf(from))
                        : secondThrowSentence(spots, spot, numberOf(from));
    a_.marks = {{MarkKind::left, spots.left}, {MarkKind::right, spots.right}};
    // After a facing, the nearer pair alone: its finer line locates from
    // there out to 3,000 blocks.
    if (!first.facing) {
        a_.say.nextFarther = moved ? fartherSecondThrowAtEdgeSentence(spots, spot)
                                   : fartherSecondThrowSentence(spots, spot);
        if (!a_.say.nextFarther.empty()) {
            a_.marks.push_back({MarkKind::farLeft, spots.farLeft});
            a_.marks.push_back({MarkKind::farRight, spots.farRight});
        }
    }
}

AnswerKind Answering::afterTwoOrMore() {
    a_.say.unfinished = unfinishedNote(unfinished_, refused_);
    std::vector<NotedThrow> throws;
    for (const std::size_t t : complete_) {
        throws.push_back(notedOf(throws_[t], aim_));
        if (!flightFits(throws.back())) {
            farFetched_.push_back(numberOf(t));
        }
    }
    if (complete_.size() == 2) {
        describeConsole();
    }
    ChunkOptions options;
    options.version = version_;
    options.prior = prior_;
    const ChunkHunt hunt = chunkHunt(throws, options);
    noteSettings(hunt);
    nameWrongThrows(hunt);
    // Where the player stands: the newest throw's spot, unless that throw
    // is the one named as wrong first: then it is thrown again. Throws
    // named with it leave the way forward to the whole hunt.
    const std::size_t newest = complete_.size() - 1;
    const bool newestWrong = a_.leftOut == complete_[newest];
    std::size_t lastThrow = complete_[newest];
    PlanePoint from = spotOf(throws[newest].ranges);
    if (newestWrong) {
        lastThrow = complete_[newest - 1];
        from = spotOf(throws[newest - 1].ranges);
    }
    const bool located =
        !hunt.top.empty() && hunt.whole && hunt.verdict != ChunkVerdict::oneOfThese;
    if (located && isBeyondTheWorld(hunt.whole->at)) {
        leaveTheWorldOut();
        return AnswerKind::beyondEdge;
    }
    if (located) {
        describeLocated(hunt, lastThrow, from);
        const bool anyFacing = std::any_of(complete_.begin(), complete_.end(),
                                           [this](std::size_t t) { return throws_[t].byFacing; });
        if (anyFacing) {
            a_.say.aim = aimSentence(aim_);
        }
        // Pinned by the others, the stronghold needs no throw again, and
        // the warning says so rather than suggest one.
        if (newestWrong && a_.pin != ChunkVerdict::pinned) {
            throwAgain(spotOf(throws[newest].ranges));
        }
        if (a_.pin == ChunkVerdict::pinned && a_.leftOut && !isFarFetched(*a_.leftOut)) {
            a_.say.disagreement = pinnedWithoutText(namedWrong());
        }
        return AnswerKind::located;
    }
    if (newestWrong) {
        throwAgain(spotOf(throws[newest].ranges));
    } else if (!farFetched_.empty()) {
        adviseFromFitting(throws, from, lastThrow);
    } else if (hunt.next) {
        suggest(*hunt.next, from, lastThrow);
    }
    if (a_.say.disagreement.empty() && hunt.verdict != ChunkVerdict::oneOfThese) {
        a_.say.spread = cannotPinText;
        return AnswerKind::unpinned;
    }
    return AnswerKind::noFit;
}

// An aim claimed finer than the throws fit, whose coarser aim the chances
// take (and the aim sentence names); a version set that the throws fit far
// worse than the other, whose chunks were weighed as when not sure.
void Answering::noteSettings(const ChunkHunt& hunt) {
    std::string note;
    if (hunt.fittedAim) {
        note = aimDoubtSentence(aim_, *hunt.fittedAim);
        aim_ = *hunt.fittedAim;
    }
    if (hunt.betterVersion) {
        a_.version = GameVersion::notSure;
        note += (note.empty() ? "" : " ") + versionDoubtSentence(*hunt.betterVersion);
    }
    a_.say.settingNote = note;
}

// Throws that cannot all be right: the one named as a slip, those any one
// of which may be wrong (with no chance stated), or hover blocks no flight
// reaches.
void Answering::nameWrongThrows(const ChunkHunt& hunt) {
    std::vector<std::size_t> suspects;
    if (hunt.verdict == ChunkVerdict::oneOfThese) {
        for (const std::size_t s : hunt.suspects) {
            a_.suspects.push_back(complete_[s]);
            suspects.push_back(numberOf(complete_[s]));
        }
    } else if (hunt.suspect && hunt.verdict != ChunkVerdict::unconfirmed) {
        a_.leftOut = complete_[*hunt.suspect];
        for (const std::size_t k : hunt.namedWith) {
            a_.alsoLeftOut.push_back(complete_[k]);
        }
    }
    if (a_.leftOut || !suspects.empty() || !farFetched_.empty()) {
        // Said once: the console's crossing behind a throw is one of the ways
        // that throws disagree.
        a_.say.behind.clear();
        a_.say.disagreement =
            !a_.alsoLeftOut.empty() && farFetched_.empty()
                ? notFittingText(namedWrong())
                : disagreementText(farFetched_, a_.leftOut ? numberOf(*a_.leftOut) : 0, suspects);
    }
}

std::vector<std::size_t> Answering::namedWrong() const {
    std::vector<std::size_t> numbers;
    for (const std::size_t t : complete_) {
        if (isNamedWrong(t)) {
            numbers.push_back(numberOf(t));
        }
    }
    return numbers;
}

// What the console answers for exactly two throws, and whether that lies
// behind either.
void Answering::describeConsole() {
    const PageThrow& first = throws_[complete_[0]];
    const PageThrow& second = throws_[complete_[1]];
    if (first.byFacing || second.byFacing) {
        return;  // the console asks for hover blocks
    }
    const auto observationOf = [](const PageThrow& t) {
        return Observation{{*t.fields[0].value, *t.fields[1].value},
                           {*t.fields[2].value, *t.fields[3].value}};
    };
    const Observation one = observationOf(first);
    const Observation two = observationOf(second);
    const GroundPoint crossing = intersectSightLines(one, two);
    a_.say.console = consoleSentence(crossing);
    if (isLocated(crossing)) {
        a_.say.behind = behindWarning(liesBehind(crossing, one), liesBehind(crossing, two));
    }
}

// Everything said around a located answer, from the top chunk where the
// list holds most of the chance, else from the posterior's mean; the way
// from `from`, the spot of the page's `lastThrow`.
void Answering::describeLocated(const ChunkHunt& hunt, std::size_t lastThrow, PlanePoint from) {
    const bool listed = listedChance(hunt.top) >= listedShare;
    const PlanePoint at = listed ? *hunt.dig : hunt.whole->at;
    a_.chunks = hunt.top;
    a_.dig = hunt.dig;
    a_.say.location = writePlace(at);
    if (listed) {
        a_.say.chunk = chunkSentence(hunt.top.front());
        a_.say.otherChunks = otherChunksSentence(hunt.top);
    } else {
        a_.say.spread = estimateSentence(*hunt.whole);
    }
    a_.say.nether = netherSentence(at);
    a_.say.way = wayThereSentence(wayThere(from, at), numberOf(lastThrow)) + ".";
    a_.radius = hunt.whole->nineInTen;
    a_.marks = {{MarkKind::estimate, at}};
    describePin(hunt);
    if (hunt.next && a_.pin != ChunkVerdict::pinned) {
        suggest(*hunt.next, from, lastThrow);
    }
    explainOneMoreThrow(hunt);
}

// A chunk shown as over 99% likely that still asks for an eye says why.
void Answering::explainOneMoreThrow(const ChunkHunt& hunt) {
    const bool showsSure =
        !a_.say.chunk.empty() && percentOf(hunt.top.front().chance) == "over 99%";
    // A newest throw named as wrong is the reason, and is thrown again.
    const bool newestWrong = a_.leftOut == complete_.back();
    if (hunt.verdict != ChunkVerdict::notYet || !showsSure || !a_.next || newestWrong) {
        return;
    }
    a_.say.pinNote = oneMoreThrowSentence(hunt.top.front(), *a_.next, complete_.size());
}

void Answering::describePin(const ChunkHunt& hunt) {
    switch (hunt.verdict) {
        case ChunkVerdict::pinned:
            a_.pin = ChunkVerdict::pinned;
            a_.say.next = chunkPinnedSentence(hunt.top.front());
            a_.say.dig = digSentence(*hunt.dig);
            return;
        case ChunkVerdict::unconfirmed:
            a_.pin = ChunkVerdict::unconfirmed;
            a_.say.pinNote =
                chunkUnconfirmedSentence(hunt.top.front(), numberOf(complete_[*hunt.suspect]));
            return;
        case ChunkVerdict::notYet:
        case ChunkVerdict::oneOfThese:
            return;
    }
}

// Where to throw next, from `from`, the spot of the page's `lastThrow`.
void Answering::suggest(PlanePoint next, PlanePoint from, std::size_t lastThrow) {
    next = withinTheWorld(next);
    a_.next = next;
    a_.say.next = nextThrowSentence(next, wayThere(from, next), numberOf(lastThrow));
    a_.marks.push_back({MarkKind::next, next});
}

// Where to throw next from what the throws that a flight reaches give,
// when the others cannot be right: a hover block no flight reaches tells
// nothing of where. From two or more, their own next step; from one, the
// nearer of its second spots to where the player stands, at `from`.
void Answering::adviseFromFitting(const std::vector<NotedThrow>& throws, PlanePoint from,
                                  std::size_t lastThrow) {
    std::vector<NotedThrow> fitting;
    std::copy_if(throws.begin(), throws.end(), std::back_inserter(fitting), flightFits);
    if (fitting.size() >= 2) {
        ChunkOptions options;
        options.version = version_;
        options.prior = prior_;
        const ChunkHunt others = chunkHunt(fitting, options);
        if (others.next) {
            suggest(*others.next, from, lastThrow);
        }
        return;
    }
    if (fitting.size() == 1) {
        const SecondSpots spots = secondSpots(fitting[0]);
        suggest(nearerOf(spots.left, spots.right, from), from, lastThrow);
        return;
    }
    throwAgain(from);
}

// The newest throw cannot be right: the way forward is to throw again
// where the player stands, at `from`.
void Answering::throwAgain(PlanePoint from) {
    a_.next = from;
    a_.say.next = throwAgainText;
    a_.marks.erase(std::remove_if(a_.marks.begin(), a_.marks.end(),
                                  [](const Mark& m) { return m.kind == MarkKind::next; }),
                   a_.marks.end());
}

// No stronghold lies beyond the world's edge: no location, Nether position
// or spot to walk to out there.
void Answering::leaveTheWorldOut() {
    a_.say.console.clear();
    a_.say.behind.clear();
    a_.say.answerBeyondEdge = answerBeyondEdgeText;
}

bool anyVerdict(const std::vector<EntryLeftOut>& entries,
                std::initializer_list<EntryVerdict> verdicts) {
    return std::any_of(entries.begin(), entries.end(), [verdicts](const EntryLeftOut& e) {
        return std::find(verdicts.begin(), verdicts.end(), e.verdict) != verdicts.end();
    });
}

// Keeps of the fixed texts only those the page shows for this answer.
void keepShownFixedTexts(HuntAnswer& answer) {
    const auto keepIf = [](std::string& text, bool shown) {
        if (!shown) {
            text.clear();
        }
    };
    const bool located = answer.kind == AnswerKind::located;
    const std::vector<EntryLeftOut>& out = answer.leftOutEntries;
    keepIf(answer.say.heading, located);
    keepIf(answer.say.assumption, located);
    keepIf(answer.say.waiting, answer.kind == AnswerKind::waiting);
    keepIf(answer.say.refusal, anyVerdict(out, {EntryVerdict::refused, EntryVerdict::tooLong}));
    keepIf(answer.say.beyondEdge, anyVerdict(out, {EntryVerdict::beyondEdge}));
    keepIf(answer.say.facingRange, anyVerdict(out, {EntryVerdict::facingOutOfRange}));
    keepIf(answer.say.copiedElsewhere, anyVerdict(out, {EntryVerdict::otherDimension}));
}

}  // namespace

FieldVerdict judgePosition(std::string_view text) { return positionField(text).verdict; }

FieldVerdict judgeFacing(std::string_view text) { return facingField(text).verdict; }

std::optional<ReadFacing> readFacing(const ThrowEntries& entries) {
    const PageThrow t = readThrow(entries);
    if (!t.byFacing || !t.isComplete()) {
        return std::nullopt;
    }
    return ReadFacing{spotOf(notedOf(t, quickAim).ranges), double{*t.facing.value}};
}

HuntAnswer answerHunt(const HuntEntries& entries) {
    HuntAnswer answer = Answering(entries).answer();
    keepShownFixedTexts(answer);
    return answer;
}

AnswerTexts fixedAnswerTexts() { return fixedTexts(); }

}  // namespace eyeline
