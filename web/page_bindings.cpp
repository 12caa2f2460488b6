// The browser page's way into the C++: the page hands over what is typed in
// its eight fields, and reads back every verdict, value and text it shows.
// So the page judges and writes numbers exactly as the console does.

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "answer_spread.hpp"
#include "answer_text.hpp"
#include "coordinate_text.hpp"
#include "sight_lines.hpp"
#include "way_there.hpp"

namespace {

using eyeline::GroundPoint;
using eyeline::Observation;

// The fields in the console's order: first throw from x, z; first eye over
// x, z; second throw from x, z; second eye over x, z.
constexpr int fieldCount = 8;
std::array<std::optional<float>, fieldCount> fields;
std::array<std::optional<eyeline::StatedPrecision>, fieldCount> precisions;

GroundPoint crossing{};
std::string locationText;
std::string angleText;
eyeline::AnswerSpread spread;
std::string spreadText;
std::string behindText;
std::string netherText;
std::string wayText;

// The blanks that the console skips around an entry.
constexpr std::string_view blanks = " \t\n\v\f\r";

std::string_view withoutBlanksAround(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

GroundPoint point(int index) {
    const auto at = static_cast<std::size_t>(index);
    return {*fields.at(at), *fields.at(at + 1)};
}

// Fields 0, 1, 4 and 5 are throwing spots; 2, 3, 6 and 7 hover blocks.
eyeline::CoordinateRange range(int index) {
    const auto at = static_cast<std::size_t>(index);
    const auto reading = index % 4 < 2 ? eyeline::Reading::thrownFrom : eyeline::Reading::landedAt;
    return eyeline::rangeOf(*fields.at(at), *precisions.at(at), reading);
}

eyeline::ObservationRanges ranges(int index) {
    return {range(index), range(index + 1), range(index + 2), range(index + 3)};
}

// Everything said around a location, worked out once per answer.
void describe(const Observation& first, const Observation& second) {
    spread = eyeline::spreadOf(ranges(0), ranges(4), crossing);
    spreadText = eyeline::spreadSentence(spread);
    behindText = eyeline::behindWarning(eyeline::liesBehind(crossing, first),
                                        eyeline::liesBehind(crossing, second));
    netherText = eyeline::netherSentence(crossing);
    wayText = eyeline::wayThereSentence(eyeline::wayThere(second.thrownFrom, crossing));
}

// The angle between the two sight lines, 0 to 90 degrees. Only for the map:
// in doubles, since no location depends on it.
double angleBetween(const Observation& first, const Observation& second) {
    const double dx1 = double{first.landedAt.x} - double{first.thrownFrom.x};
    const double dz1 = double{first.landedAt.z} - double{first.thrownFrom.z};
    const double dx2 = double{second.landedAt.x} - double{second.thrownFrom.x};
    const double dz2 = double{second.landedAt.z} - double{second.thrownFrom.z};
    const double cross = dx1 * dz2 - dz1 * dx2;
    const double dot = dx1 * dx2 + dz1 * dz2;
    return std::atan2(std::fabs(cross), std::fabs(dot)) * 180.0 / std::acos(-1.0);
}

std::string oneDecimal(double value) {
    std::array<char, 32> text{};  // at most "90.0" here
    const int length = std::snprintf(text.data(), text.size(), "%.1f", value);
    return {text.data(), static_cast<std::size_t>(length)};
}

}  // namespace

extern "C" {

// What a field holds, as eyeline_set_field reports it.
enum FieldVerdict { fieldBlank = 0, fieldNumber = 1, fieldRefused = 2 };

// Takes the text of field `index` (0 to 7): `length` bytes of UTF-8 in
// memory the page allocated, so that any length fits; null when it could
// not allocate, which refuses the entry. The length, not a terminating NUL,
// ends the entry: a NUL pasted into a field is part of it and refused, as
// the console refuses it. Blanks around the entry are passed over, as the
// console passes them over; what remains is judged as the console judges
// one entry.
EMSCRIPTEN_KEEPALIVE int eyeline_set_field(int index, const char* text, int length) {
    if (index < 0 || index >= fieldCount) {
        return fieldRefused;
    }
    auto& field = fields.at(static_cast<std::size_t>(index));
    if (text == nullptr || length < 0) {
        field.reset();
        return fieldRefused;
    }
    const std::string_view entry = withoutBlanksAround({text, static_cast<std::size_t>(length)});
    field = eyeline::readCoordinate(entry);
    precisions.at(static_cast<std::size_t>(index)) = eyeline::readPrecision(entry);
    if (entry.empty()) {
        return fieldBlank;
    }
    return field ? fieldNumber : fieldRefused;
}

// What the fields give, as eyeline_solve reports it.
enum Answer { answerIncomplete = 0, answerLocated = 1, answerNoCrossing = 2 };

// Crosses the two sight lines once all eight fields hold numbers.
EMSCRIPTEN_KEEPALIVE int eyeline_solve() {
    for (const auto& field : fields) {
        if (!field) {
            return answerIncomplete;
        }
    }
    const Observation first{point(0), point(2)};
    const Observation second{point(4), point(6)};
    crossing = eyeline::intersectSightLines(first, second);
    angleText = oneDecimal(angleBetween(first, second));
    if (!eyeline::isLocated(crossing)) {
        return answerNoCrossing;
    }
    locationText = eyeline::writeLocation(crossing);
    describe(first, second);
    return answerLocated;
}

// After eyeline_solve: the location as the console prints it, "(x, z)".
EMSCRIPTEN_KEEPALIVE const char* eyeline_location_text() { return locationText.c_str(); }

// After eyeline_solve: the angle between the sight lines in degrees, as
// text with one decimal.
EMSCRIPTEN_KEEPALIVE const char* eyeline_angle_text() { return angleText.c_str(); }

// After eyeline_solve found a location: how far off it may be, in a
// sentence; whether that is far enough to warn of; the 9-in-10 distance in
// blocks for the map's circle, or -1 when the throws cannot pin the
// stronghold down.
EMSCRIPTEN_KEEPALIVE const char* eyeline_spread_text() { return spreadText.c_str(); }
EMSCRIPTEN_KEEPALIVE int eyeline_spread_is_far() { return eyeline::isFarSpread(spread) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE double eyeline_spread_distance() { return spread.nineInTen.value_or(-1.0); }

// After eyeline_solve found a location: the drawn crossings for the map,
// by index and axis (0 for x), as eyeline_crossing gives the location.
EMSCRIPTEN_KEEPALIVE int eyeline_sample_count() { return static_cast<int>(spread.samples.size()); }
EMSCRIPTEN_KEEPALIVE double eyeline_sample(int index, int axis) {
    if (index < 0 || static_cast<std::size_t>(index) >= spread.samples.size()) {
        return 0.0;
    }
    const eyeline::PlanePoint p = spread.samples[static_cast<std::size_t>(index)];
    return axis == 0 ? p.x : p.z;
}

// After eyeline_solve found a location: the warning that it lies behind a
// throwing spot (empty when it does not), the Nether location and the way
// there from the second throwing spot.
EMSCRIPTEN_KEEPALIVE const char* eyeline_behind_text() { return behindText.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* eyeline_nether_text() { return netherText.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* eyeline_way_text() { return wayText.c_str(); }

// For drawing only: a field's value, and the crossing's x (axis 0) or z.
EMSCRIPTEN_KEEPALIVE double eyeline_field_value(int index) {
    if (index < 0 || index >= fieldCount) {
        return 0.0;
    }
    const auto& field = fields.at(static_cast<std::size_t>(index));
    return field ? double{*field} : 0.0;
}
EMSCRIPTEN_KEEPALIVE double eyeline_crossing(int axis) {
    return axis == 0 ? double{crossing.x} : double{crossing.z};
}

// Fixed sentences: 0 the refusal, 1 and 2 no crossing (the console's own);
// 3 what the 9-in-10 distance assumes, 4 the advice when the throws cannot
// pin the stronghold down, 5 the warning of a wide area.
EMSCRIPTEN_KEEPALIVE const char* eyeline_text(int which) {
    switch (which) {
        case 0:
            return eyeline::refusalText;
        case 1:
            return eyeline::noCrossingText;
        case 2:
            return eyeline::noCrossingAdvice;
        case 3:
            return eyeline::spreadAssumption;
        case 4:
            return eyeline::cannotPinAdvice;
        default:
            return eyeline::farSpreadWarning;
    }
}

}  // extern "C"
