#ifndef EYELINE_TESTS_BITS_HPP
#define EYELINE_TESTS_BITS_HPP

// Helpers of the arithmetic tests: bit-level views of floats and Extended
// values, and the four operations by name. A NaN matches any NaN: payloads
// and their signs are not part of any contract.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "extended.hpp"

namespace eyeline::test_bits {

inline std::uint32_t bitsOf(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

inline float floatFromBits(std::uint32_t bits) {
    float v = 0.0F;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

inline bool sameBits(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return bitsOf(a) == bitsOf(b);
}

inline bool sameBits(Extended a, Extended b) {
    if (a.isNaN() || b.isNaN()) {
        return a.isNaN() && b.isNaN();
    }
    return a.sign() == b.sign() && a.exponentField() == b.exponentField() &&
           a.significand() == b.significand();
}

// Sign, exponent field and significand, in hex.
inline std::string describe(Extended v) {
    char text[40];
    std::snprintf(text, sizeof text, "%c 0x%04X 0x%016llX", v.sign() ? '-' : '+',
                  static_cast<unsigned>(v.exponentField()),
                  static_cast<unsigned long long>(v.significand()));
    return text;
}

// The value as long double: exact where long double has a 64-bit
// significand and x87's exponent range (x86).
inline long double toHardware(Extended v) {
    const long double sign = v.sign() ? -1.0L : 1.0L;
    if (v.isNaN()) {
        return std::numeric_limits<long double>::quiet_NaN();
    }
    if (v.isInfinity()) {
        return sign * std::numeric_limits<long double>::infinity();
    }
    const int field = v.exponentField() == 0 ? 1 : v.exponentField();
    return sign * std::ldexp(static_cast<long double>(v.significand()),
                             field - Extended::exponentBias - 63);
}

// One of + - * / on any number type.
template <typename Number>
Number applyOperation(char operation, Number a, Number b) {
    switch (operation) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        default:
            return a / b;
    }
}

}  // namespace eyeline::test_bits

#endif
