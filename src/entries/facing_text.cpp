#include "facing_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "coordinate_text.hpp"

namespace eyeline {

namespace {

constexpr long turn = 360;
constexpr long halfTurn = 180;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal entry's exact value as digits and where its point falls.
struct Decimal {
    bool negative = false;
    std::string digits;      // no leading zeros
    std::ptrdiff_t point{};  // digits before the point; may exceed digits.size()
};

// The entry is one readCoordinate accepts, so its form is known good.
Decimal decimalOf(std::string_view entry) {
    Decimal d;
    std::size_t i = 0;
    if (entry[i] == '+' || entry[i] == '-') {
        d.negative = entry[i] == '-';
        ++i;
    }
    std::ptrdiff_t before = 0;
    bool afterPoint = false;
    for (; i < entry.size() && entry[i] != 'e' && entry[i] != 'E'; ++i) {
        if (entry[i] == '.') {
            afterPoint = true;
            continue;
        }
        d.digits += entry[i];
        before += afterPoint ? 0 : 1;
    }
    // The value is below 2^17, so any exponent that matters is short: a
    // long one is clamped, far past where it could change the answer.
    std::ptrdiff_t exponent = 0;
    if (i < entry.size()) {
        const bool down = entry[i + 1] == '-';
        for (std::size_t j = i + 1; j < entry.size(); ++j) {
            if (isDigit(entry[j]) && exponent < 100'000) {
                exponent = exponent * 10 + (entry[j] - '0');
            }
        }
        exponent = down ? -exponent : exponent;
    }
    const std::size_t first = d.digits.find_first_not_of('0');
    const std::size_t skipped = first == std::string::npos ? d.digits.size() : first;
    d.digits.erase(0, skipped);
    d.point = before + exponent - static_cast<std::ptrdiff_t>(skipped);
    return d;
}

// 10^n - f for the n digits of a fraction f > 0: what the fraction leaves
// of a whole degree, to as many digits.
std::string leftOfOne(std::string fraction) {
    const std::size_t last = fraction.find_last_not_of('0');
    for (std::size_t i = 0; i < last; ++i) {
        fraction[i] = static_cast<char>('9' - (fraction[i] - '0'));
    }
    fraction[last] = static_cast<char>('0' + (10 - (fraction[last] - '0')));
    return fraction;
}

// The decimal less whole turns, within -180 to 180. Its value lies within
// 180 and 2^17 degrees, so the whole degrees fit a long.
std::string withoutTurns(const Decimal& d) {
    const auto point = static_cast<std::size_t>(d.point);
    const std::string padded =
        d.digits + std::string(point > d.digits.size() ? point - d.digits.size() : 0, '0');
    const long whole = std::stol(padded.substr(0, point)) % turn;
    const std::string fraction = padded.substr(point);
    const bool exact = fraction.find_first_not_of('0') == std::string::npos;
    bool negative = d.negative;
    long shownWhole = whole;
    std::string shownFraction = fraction;
    if (whole > halfTurn || (whole == halfTurn && !exact)) {
        // Past half a turn the other way is shorter: 360 less the value.
        negative = !negative;
        shownWhole = exact ? turn - whole : turn - 1 - whole;
        shownFraction = exact ? fraction : leftOfOne(fraction);
    }
    std::string text = negative ? "-" : "";
    text += std::to_string(shownWhole);
    if (!shownFraction.empty()) {
        text += "." + shownFraction;
    }
    return text;
}

}  // namespace

ShownFacing facingAsShown(std::string_view entry) {
    const std::optional<float> value = readCoordinate(entry);
    if (!value) {
        return {FacingStatus::notANumber, ""};
    }
    if (std::fabs(*value) >= mostTurnedFacing) {
        return {FacingStatus::tooManyTurns, ""};
    }
    if (std::fabs(*value) <= static_cast<float>(halfTurn)) {
        return {FacingStatus::shown, std::string(entry)};
    }
    return {FacingStatus::shown, withoutTurns(decimalOf(entry))};
}

double facingHalfDigit(StatedPrecision precision) {
    return std::max(precision.lastDigit, finestFacingDigit) / 2.0;
}

}  // namespace eyeline
