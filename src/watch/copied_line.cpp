#include "copied_line.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "coordinate_text.hpp"

namespace eyeline {
namespace {

constexpr std::size_t wordCount = 11;
// Digits before and after the point in a copied number: the world's edge
// has eight, the game writes two after it (one for older angles). A yaw
// counts turns, and eight digits of those are more than any session makes.
constexpr std::size_t mostWholeDigits = 8;
constexpr std::size_t mostDecimals = 6;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number as the game writes one: [-] digits [. digits], no exponent, no
// plus, no nan.
bool isCopiedNumber(std::string_view word) {
    if (!word.empty() && word.front() == '-') {
        word.remove_prefix(1);
    }
    const std::size_t point = word.find('.');
    const std::string_view whole = word.substr(0, point);
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : word.substr(point + 1);
    const auto allDigits = [](std::string_view digits) {
        return std::all_of(digits.begin(), digits.end(), isDigit);
    };
    if (whole.empty() || whole.size() > mostWholeDigits || !allDigits(whole)) {
        return false;
    }
    if (point == std::string_view::npos) {
        return true;
    }
    return !decimals.empty() && decimals.size() <= mostDecimals && allDigits(decimals);
}

// An identifier's characters, as the game allows them in a dimension's
// name: namespace:path.
bool isIdentifierCharacter(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || c == '_' || c == '-' || c == '.' || c == '/';
}

// The dimension's path, or empty where `word` is no namespace:path.
std::string_view dimensionOf(std::string_view word) {
    const std::size_t colon = word.find(':');
    if (colon == 0 || colon == std::string_view::npos || colon + 1 == word.size()) {
        return {};
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (i != colon && !isIdentifierCharacter(word[i])) {
            return {};
        }
    }
    return word.substr(colon + 1);
}

// The words between single or repeated spaces; an empty array where there
// are not exactly wordCount of them.
std::optional<std::array<std::string_view, wordCount>> wordsOf(std::string_view line) {
    std::array<std::string_view, wordCount> words;
    std::size_t count = 0;
    std::size_t at = line.find_first_not_of(' ');
    while (at != std::string_view::npos) {
        if (count == wordCount) {
            return std::nullopt;
        }
        const std::size_t end = line.find(' ', at);
        words[count++] = line.substr(at, end == std::string_view::npos ? end : end - at);
        at = line.find_first_not_of(' ', end);
    }
    if (count != wordCount) {
        return std::nullopt;
    }
    return words;
}

double valueOf(std::string_view number) {
    const std::string text(number);
    return std::strtod(text.c_str(), nullptr);
}

// The line without the blanks a copy may carry at its ends.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<CopyKind> kindOf(std::string_view dimension, double pitch) {
    if (dimension == "the_nether") {
        return CopyKind::nether;
    }
    if (dimension != "overworld") {
        return std::nullopt;
    }
    if (pitch <= highestThrowPitch) {
        return CopyKind::eyeThrow;
    }
    if (pitch >= lowestStandingPitch) {
        return CopyKind::standing;
    }
    return std::nullopt;
}

}  // namespace

std::optional<CopiedPosition> readCopiedLine(std::string_view clipboard) {
    if (clipboard.size() > longestCopiedLine) {
        return std::nullopt;
    }
    const auto words = wordsOf(trimmed(clipboard));
    if (!words) {
        return std::nullopt;
    }
    const auto& w = *words;
    if (w[0] != "/execute" || w[1] != "in" || w[3] != "run" || w[4] != "tp" || w[5] != "@s") {
        return std::nullopt;
    }
    for (std::size_t i = 6; i < wordCount; ++i) {
        if (!isCopiedNumber(w[i])) {
            return std::nullopt;
        }
    }
    const double x = valueOf(w[6]);
    const double z = valueOf(w[8]);
    const double pitch = valueOf(w[10]);
    if (std::fabs(x) > worldEdge || std::fabs(z) > worldEdge || std::fabs(pitch) > 90.0) {
        return std::nullopt;
    }
    const auto kind = kindOf(dimensionOf(w[2]), pitch);
    if (!kind) {
        return std::nullopt;
    }
    return CopiedPosition{
        *kind, std::string(w[6]), std::string(w[8]), std::string(w[9]), std::string(w[10]), x, z,
        {}};
}

}  // namespace eyeline
