#include "coordinate_text.hpp"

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

// The grammar of readCoordinate's contract, over the whole entry.
bool isDecimalNumber(std::string_view text) {
    std::size_t at = 0;
    if (isSign(text, at)) {
        ++at;
    }
    std::size_t digits = skipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += skipDigits(text, at);
    }
    if (digits == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (isSign(text, at)) {
            ++at;
        }
        if (skipDigits(text, at) == 0) {
            return false;
        }
    }
    return at == text.size();
}

// A stream's default format for a float is, by the C++ standard's own
// definition, printf's %g with precision 6 on the value widened to double.
// Said here directly, it spares the browser page a stream library.
std::string writeCoordinate(float value) {
    std::array<char, 32> text{};  // "-3.40282e+38" and the like: 12 characters
    const int length = std::snprintf(text.data(), text.size(), "%.6g", static_cast<double>(value));
    return {text.data(), static_cast<std::size_t>(length)};
}

}  // namespace

std::optional<float> readCoordinate(std::string_view entry) {
    if (entry.size() > maxEntryLength || !isDecimalNumber(entry)) {
        return std::nullopt;
    }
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

std::string writeLocation(GroundPoint location) {
    return '(' + writeCoordinate(location.x) + ", " + writeCoordinate(location.z) + ')';
}

bool isLocated(GroundPoint crossing) {
    return std::isfinite(crossing.x) && std::isfinite(crossing.z);
}

}  // namespace eyeline
