#ifndef EYELINE_EXTENDED_HPP
#define EYELINE_EXTENDED_HPP

// A binary floating-point number with a 64-bit significand, the format of
// x87 extended precision, computed in portable integer arithmetic so that
// every platform gives the same bits.
//
// Encoding, as x87 stores it: a sign, a 15-bit biased exponent field (bias
// 16383) and a 64-bit significand whose top bit is the explicit integer bit.
//   field 1 to 0x7FFE: normal, integer bit set, value sig * 2^(field-16383-63)
//   field 0:           zero or subnormal, integer bit clear, value
//                      sig * 2^(1-16383-63)
//   field 0x7FFF:      infinity (significand exactly the integer bit), or NaN
//
// Arithmetic follows IEEE 754 defaults: each operation is correctly rounded
// to nearest, ties to even, with gradual underflow and overflow to infinity;
// nothing traps. x - x is +0; products and quotients take the exclusive-or
// of the signs; division by zero gives a signed infinity; 0/0, inf - inf,
// 0 * inf and inf / inf give NaN, and a NaN operand gives a NaN.

#include <cstdint>

namespace eyeline {

class Extended {
  public:
    static constexpr std::uint16_t maxExponentField = 0x7FFF;
    static constexpr std::int32_t exponentBias = 16383;
    static constexpr std::uint64_t integerBit = 0x8000000000000000U;

    // +0.
    constexpr Extended() = default;

    // Exact: every float has a 64-bit-significand value.
    explicit Extended(float value);

    // Takes the fields as they are. The encoding must be canonical: the
    // integer bit set exactly when the exponent field is not 0.
    static constexpr Extended fromFields(bool sign, std::uint16_t exponentField,
                                         std::uint64_t significand) {
        return Extended(sign, exponentField, significand);
    }

    // Correctly rounded to nearest, ties to even, once: subnormal floats
    // where the value is that small, infinity where it is too large.
    explicit operator float() const;

    constexpr bool sign() const { return sign_; }
    constexpr std::uint16_t exponentField() const { return exponentField_; }
    constexpr std::uint64_t significand() const { return significand_; }

    constexpr bool isNaN() const {
        return exponentField_ == maxExponentField && significand_ != integerBit;
    }
    constexpr bool isInfinity() const {
        return exponentField_ == maxExponentField && significand_ == integerBit;
    }
    constexpr bool isZero() const { return exponentField_ == 0 && significand_ == 0; }

  private:
    constexpr Extended(bool sign, std::uint16_t exponentField, std::uint64_t significand)
        : sign_(sign), exponentField_(exponentField), significand_(significand) {}

    bool sign_ = false;
    std::uint16_t exponentField_ = 0;
    std::uint64_t significand_ = 0;
};

inline Extended operator+(Extended a, Extended b);
inline Extended operator-(Extended a, Extended b);
inline Extended operator*(Extended a, Extended b);
inline Extended operator/(Extended a, Extended b);

}  // namespace eyeline

// The definitions: the common cases inline, the rest in extended.cpp.
#include "extended_inline.hpp"

#endif
