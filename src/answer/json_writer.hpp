#ifndef EYELINE_JSON_WRITER_HPP
#define EYELINE_JSON_WRITER_HPP

// One JSON value written member by member, as the record and every line
// built on it are: texts escaped, doubles with all their digits. No input,
// no output.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "entry_ranges.hpp"

namespace eyeline {

class JsonWriter {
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
    // Every digit a double holds; null, which JSON has for want of
    // infinities, for a point beyond any a reader could draw.
    void number(double value) {
        if (!std::isfinite(value)) {
            out_ += "null";
            return;
        }
        std::array<char, 32> digits{};
        const int length = std::snprintf(digits.data(), digits.size(), "%.17g", value);
        out_.append(digits.data(), static_cast<std::size_t>(std::max(length, 0)));
    }
    void number(std::size_t value) { out_ += std::to_string(value); }
    void boolean(bool value) { out_ += value ? "true" : "false"; }
    void null() { out_ += "null"; }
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
    // Already written JSON, or a bracket.
    void raw(std::string_view part) { out_ += part; }
    // The members of an object written elsewhere, `{` and `}` taken off, so
    // that one line can carry another's members after its own.
    void membersOf(std::string_view object) {
        if (object.size() > 2) {
            comma();
            out_ += object.substr(1, object.size() - 2);
        }
    }
    std::string written() && { return std::move(out_); }

  private:
    std::string out_;
};

}  // namespace eyeline

#endif
