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

#include "coordinate_text.hpp"
#include "sight_lines.hpp"

namespace {

using eyeline::GroundPoint;
using eyeline::Observation;

// The fields in the console's order: first throw from x, z; first eye over
// x, z; second throw from x, z; second eye over x, z.
constexpr int fieldCount = 8;
std::array<std::optional<float>, fieldCount> fields;

GroundPoint crossing{};
std::string locationText;
std::string angleText;
double angleDegrees = 0.0;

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
    angleDegrees = angleBetween(first, second);
    angleText = oneDecimal(angleDegrees);
    if (!eyeline::isLocated(crossing)) {
        return answerNoCrossing;
    }
    locationText = eyeline::writeLocation(crossing);
    return answerLocated;
}

// After eyeline_solve: the location as the console prints it, "(x, z)".
EMSCRIPTEN_KEEPALIVE const char* eyeline_location_text() { return locationText.c_str(); }

// After eyeline_solve: the angle between the sight lines in degrees, as
// text with one decimal, and whether it is small enough (under 10 degrees)
// that a hover block misread by one moves the crossing a long way.
EMSCRIPTEN_KEEPALIVE const char* eyeline_angle_text() { return angleText.c_str(); }
EMSCRIPTEN_KEEPALIVE int eyeline_angle_is_small() { return angleDegrees < 10.0 ? 1 : 0; }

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

// The console's own sentences: 0 the refusal, 1 and 2 no crossing.
EMSCRIPTEN_KEEPALIVE const char* eyeline_text(int which) {
    switch (which) {
        case 0:
            return eyeline::refusalText;
        case 1:
            return eyeline::noCrossingText;
        default:
            return eyeline::noCrossingAdvice;
    }
}

}  // extern "C"
