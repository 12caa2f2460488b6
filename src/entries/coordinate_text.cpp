#include "coordinate_text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eyeline {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Moves past a run of digits; returns how many there were.
std::size_t skipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && isDigit(text[at])) {
        ++at;
    }
    return at - start;
}

bool isSign(std::string_view text, std::size_t at) {
    return at < text.size() && (text[at] == '+' || text[at] == '-');
}

// What the grammar of readCoordinate's contract finds in an entry.
struct NumberShape {
    bool hasPoint = false;
    std::size_t fractionDigits = 0;
    bool hasExponent = false;
    long exponent = 0;  // saturated: a float's range needs far less
};

constexpr long exponentLimit = 100000;

// Reads an exponent's digits, stopping the value at exponentLimit.
long readExponentDigits(std::string_view text, std::size_t& at) {
    long value = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        value = std::min(exponentLimit, value * 10 + (text[at] - '0'));
    }
    return value;
}

// The whole entry against the grammar; nothing when it does not match.
std::optional<NumberShape> shapeOf(std::string_view text) {
    NumberShape shape;
    std::size_t at = 0;
    if (isSign(text, at)) {
        ++at;
    }
    std::size_t digits = skipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        shape.hasPoint = true;
        shape.fractionDigits = skipDigits(text, at);
        digits += shape.fractionDigits;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        shape.hasExponent = true;
        const bool negative = at < text.size() && text[at] == '-';
        if (isSign(text, at)) {
            ++at;
        }
        const std::size_t start = at;
        const long magnitude = readExponentDigits(text, at);
        if (at == start) {
            return std::nullopt;
        }
        shape.exponent = negative ? -magnitude : magnitude;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    return shape;
}

// 10 to the power `exponent`, the same on every platform: a library's pow
// need not round correctly. Exact up to 10^22; beyond a double's range it
// is infinity or zero, which no real entry reaches.
double powerOfTen(long exponent) {
    const long steps = std::min(exponent < 0 ? -exponent : exponent, 400L);
    double power = 1.0;
    for (long i = 0; i < steps; ++i) {
        power *= 10.0;
    }
    return exponent < 0 ? 1.0 / power : power;
}

// A stream's default format for a float is, by the C++ standard's own
// definition, printf's %g with precision 6 on the value widened to double.
// Said here directly, it spares the browser page a stream library.
std::string writeCoordinate(float value) {
    std::array<char, 32> text{};  // "-3.40282e+38" and the like: 12 characters
    const int length = std::snprintf(text.data(), text.size(), "%.6g", static_cast<double>(value));
    return {text.data(), static_cast<std::size_t>(length)};
}

// The value of an entry whose shape the grammar accepts.
std::optional<float> valueOf(std::string_view entry) {
    // strtof rounds correctly and reads exactly this grammar's numbers; the
    // program never leaves the "C" locale, so the decimal point is a full
    // stop. Underflow gives a zero or a subnormal, which are fine.
    const std::string text(entry);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

StatedPrecision precisionOf(const NumberShape& shape) {
    const long lastDigitPower = shape.exponent - static_cast<long>(shape.fractionDigits);
    return StatedPrecision{!shape.hasPoint && !shape.hasExponent, powerOfTen(lastDigitPower)};
}

}  // namespace

std::optional<float> readCoordinate(std::string_view entry) {
    if (entry.size() > maxEntryLength || !shapeOf(entry)) {
        return std::nullopt;
    }
    return valueOf(entry);
}

std::optional<StatedPrecision> readPrecision(std::string_view entry) {
    const std::optional<CoordinateEntry> read = readCoordinateEntry(entry);
    if (!read) {
        return std::nullopt;
    }
    return read->precision;
}

bool isBeyondWorldEdge(std::string_view entry) {
    // The entry as the decimal it is, rounded once to a double, whose
    // spacing near the edge is far below a block.
    const std::string decimal(entry);
    return std::fabs(std::strtod(decimal.c_str(), nullptr)) > worldEdge;
}

std::optional<CoordinateEntry> readCoordinateEntry(std::string_view entry) {
    if (entry.size() > maxEntryLength) {
        return std::nullopt;
    }
    const std::optional<NumberShape> shape = shapeOf(entry);
    if (!shape) {
        return std::nullopt;
    }
    const std::optional<float> value = valueOf(entry);
    if (!value) {
        return std::nullopt;
    }
    // Below the edge's float, no decimal that rounds to it lies beyond.
    const bool nearEdge = std::fabs(double{*value}) >= worldEdge;
    return CoordinateEntry{*value, precisionOf(*shape), nearEdge && isBeyondWorldEdge(entry)};
}

std::string writeLocation(GroundPoint location) {
    return '(' + writeCoordinate(location.x) + ", " + writeCoordinate(location.z) + ')';
}

bool isLocated(GroundPoint crossing) {
    return std::isfinite(crossing.x) && std::isfinite(crossing.z);
}

}  // namespace eyeline
