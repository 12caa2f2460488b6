#ifndef EYELINE_EXTENDED_INLINE_HPP
#define EYELINE_EXTENDED_INLINE_HPP

// Extended's operations, for inclusion by extended.hpp only.
//
// The common cases are here, inline, so that a computation such as the
// crossing compiles into one stretch of straight code: normal operands,
// and for addition exponents at most 63 apart and away from the ends of
// the range. Everything rarer (zeros, infinities, NaNs, subnormals,
// far-apart exponents) goes to the general code in extended.cpp, which
// rounds through the same roundPack; so do the rare steps inside the
// common cases (results that leave the normal range, a division digit
// that its estimate leaves in doubt), called with plain numbers.
//
// The common cases do not branch on the operands' bits. Which operand is
// larger, whether the signs agree, whether a rounding goes up are as good
// as random, and a mispredicted branch costs more than computing both
// ways; so conditions become 0 or 1 and masks. The branches that remain
// test for the rare cases.

#include <cstdint>
#include <cstring>

#include "always_inline.hpp"

namespace eyeline {
namespace extended_detail {

constexpr std::int32_t bias = Extended::exponentBias;
constexpr std::int32_t maxField = Extended::maxExponentField;
constexpr std::uint64_t integerBit = Extended::integerBit;
constexpr std::uint64_t halfOfExtra = 0x8000000000000000U;
constexpr std::uint64_t low32 = 0xFFFFFFFFU;

// A 128-bit unsigned integer as two halves.
struct Wide128 {
    std::uint64_t hi;
    std::uint64_t lo;
};

struct QuotientRemainder {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

inline std::uint64_t bit(bool condition) { return static_cast<std::uint64_t>(condition); }

inline std::uint64_t choose(bool condition, std::uint64_t ifTrue, std::uint64_t ifFalse) {
    const std::uint64_t mask = 0U - bit(condition);
    return (ifTrue & mask) | (ifFalse & ~mask);
}

// For v other than 0. The double of v's highest bit, with the bit just
// below it cleared, lies below 1.5 times that bit, so converting it cannot
// round up to the next power of two: its exponent is the highest bit's
// index, exact on every platform. Faster than a search, and standard C++.
inline int countLeadingZeros(std::uint64_t v) {
    const auto highest = static_cast<double>(v & ~(v >> 1));
    std::uint64_t bits = 0;
    std::memcpy(&bits, &highest, sizeof bits);
    return 63 - (static_cast<int>(bits >> 52) - 1023);
}

// Shifts right, and ORs any bit shifted out into the lowest bit: the result
// then still rounds as the exact value would, at any position above bit 0.
Wide128 shiftRightJam(Wide128 v, std::int32_t count);

// The exact 128-bit product, from 32-bit halves so that no wider type or
// builtin is needed.
inline Wide128 multiplyFull(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & low32;
    const std::uint64_t aHi = a >> 32;
    const std::uint64_t bLo = b & low32;
    const std::uint64_t bHi = b >> 32;
    const std::uint64_t lolo = aLo * bLo;
    const std::uint64_t lohi = aLo * bHi;
    const std::uint64_t hilo = aHi * bLo;
    const std::uint64_t hihi = aHi * bHi;
    const std::uint64_t middle = (lolo >> 32) + (lohi & low32) + (hilo & low32);
    return {hihi + (lohi >> 32) + (hilo >> 32) + (middle >> 32), (middle << 32) | (lolo & low32)};
}

// One 32-bit quotient digit of (remainder * 2^32) / divisor, and the new
// remainder, for remainder < divisor and divisor's top bit set, by long
// division with a hardware division per digit. In extended.cpp: only the
// rare digits that the estimate below cannot settle come here.
QuotientRemainder divideDigitExactly(std::uint64_t remainder, std::uint64_t divisor);

// 2^48 / (the divisor's top 53 bits), in double: times a remainder's top
// 53 bits, the next 32-bit quotient digit with 16 bits of its fraction.
inline double digitScale(std::uint64_t divisor) {
    return 281474976710656.0 / static_cast<double>(static_cast<std::int64_t>(divisor >> 11));
}

// The same digit as divideDigitExactly, from the estimate. Dropping 11
// bits of each operand and three double roundings leave the estimate
// within 2^-18 of the exact quotient, so unless its 16 fraction bits are
// all zeros or all ones its whole part is the digit, and the remainder
// comes out exactly by one multiplication. Else (one digit in 32,768) the
// exact division decides. The two ways agree, so rounding differences
// between machines' double arithmetic cannot show in the result.
inline QuotientRemainder divideDigit(std::uint64_t remainder, std::uint64_t divisor, double scale) {
    const auto estimate = static_cast<std::uint64_t>(static_cast<std::int64_t>(
        static_cast<double>(static_cast<std::int64_t>(remainder >> 11)) * scale));
    if (((estimate + 1) & 0xFFFFU) < 2) {
        return divideDigitExactly(remainder, divisor);
    }
    const std::uint64_t digit = estimate >> 16;
    return {digit, (remainder << 32) - digit * divisor};
}

// floor(remainder * 2^64 / divisor) and what remains, for remainder <
// divisor and divisor's top bit set: two digits of long division.
inline QuotientRemainder divideShifted(std::uint64_t remainder, std::uint64_t divisor) {
    const double scale = digitScale(divisor);
    const QuotientRemainder high = divideDigit(remainder, divisor, scale);
    const QuotientRemainder low = divideDigit(high.remainder, divisor, scale);
    return {(high.quotient << 32) | low.quotient, low.remainder};
}

// The general cases, in extended.cpp.
Extended addGeneral(Extended a, Extended b, bool subtract);
Extended multiplyGeneral(Extended a, Extended b);
Extended divideGeneral(Extended a, Extended b);
std::uint32_t floatBitsGeneral(Extended v);

inline Extended infinity(bool sign) { return Extended::fromFields(sign, maxField, integerBit); }

struct RoundedSignificand {
    std::uint64_t significand;
    std::uint64_t carried;  // 1 when rounding up carried out of the top
};

// Rounds to nearest, ties to even: up when extra is above half, or at half
// from an odd significand. A carry out of the top leaves the top bit set,
// for the next power of two.
inline RoundedSignificand roundSignificand(std::uint64_t significand, std::uint64_t extra) {
    const std::uint64_t rounded = significand + bit(extra > halfOfExtra - (significand & 1U));
    const std::uint64_t carried = bit(rounded < significand);
    return {rounded | (carried << 63), carried};
}

// Results that round outside the normal range (subnormal, or perhaps up
// to infinity), in extended.cpp.
Extended roundPackGeneral(bool sign, std::int32_t exponent, std::uint64_t significand,
                          std::uint64_t extra);

// roundPack where the exponent field is known to lie in 1 to maxField - 2.
EYELINE_ALWAYS_INLINE Extended roundPackNormal(bool sign, std::int32_t field,
                                               std::uint64_t significand, std::uint64_t extra) {
    const RoundedSignificand rounded = roundSignificand(significand, extra);
    return Extended::fromFields(
        sign, static_cast<std::uint16_t>(field + static_cast<std::int32_t>(rounded.carried)),
        rounded.significand);
}

// The one rounding step of every operation. The exact result is
// (significand + extra / 2^64) * 2^(exponent - 63) with the significand's
// top bit set, or a value that rounds alike (see shiftRightJam).
EYELINE_ALWAYS_INLINE Extended roundPack(bool sign, std::int32_t exponent,
                                         std::uint64_t significand, std::uint64_t extra) {
    // One unsigned comparison keeps exponent fields 1 to maxField - 2,
    // which stay finite and normal even when rounding carries.
    const std::int32_t field = exponent + bias;
    if (static_cast<std::uint32_t>(field - 1) >= static_cast<std::uint32_t>(maxField - 2)) {
        return roundPackGeneral(sign, exponent, significand, extra);
    }
    return roundPackNormal(sign, field, significand, extra);
}

inline bool isNormal(Extended v) {
    return static_cast<std::uint16_t>(v.exponentField() - 1U) < maxField - 1;
}

inline bool bothNormal(Extended a, Extended b) { return isNormal(a) && isNormal(b); }

// Exponent fields at most 63 apart, a's at least 64 and at most maxField -
// 66: then b's is normal too, and so is every sum or difference that does
// not cancel, even rounded up. Two comparisons rule out every rare case.
inline bool closeNormals(Extended a, Extended b) {
    return static_cast<std::uint32_t>(a.exponentField() - 64) <
               static_cast<std::uint32_t>(maxField - 66 - 64 + 1) &&
           static_cast<std::uint32_t>(a.exponentField() - b.exponentField() + 63) < 127;
}

// (hi + lo / 2^64) * 2^(exponent - 63), a difference in which two or more
// bits cancelled, or, when negative, its two's complement: exact, so it
// only needs its sign mended and shifting.
inline Extended addCancelled(bool sign, std::int32_t exponent, std::uint64_t hi, std::uint64_t lo,
                             std::uint64_t negative) {
    const std::uint64_t flip = 0U - negative;
    lo = (lo ^ flip) + negative;
    hi = (hi ^ flip) + (negative & bit(lo == 0));
    sign = sign != (negative != 0);
    if (hi == 0) {
        if (lo == 0) {
            return Extended();  // x - x is +0 when rounding to nearest
        }
        hi = lo;
        lo = 0;
        exponent -= 64;
    }
    // At most 65 bits took part and two or more cancelled, so the result
    // fits in 64 bits: it needs rounding only below the normal range.
    const int shift = countLeadingZeros(hi);
    const std::int32_t field = exponent - shift + bias;
    const std::uint64_t significand = (hi << shift) | ((lo >> 1) >> (63 - shift));
    if (field < 1) {
        return roundPackGeneral(sign, exponent - shift, significand, lo << shift);
    }
    return Extended::fromFields(sign, static_cast<std::uint16_t>(field), significand);
}

inline Extended negate(Extended v) {
    return Extended::fromFields(!v.sign(), v.exponentField(), v.significand());
}

// For closeNormals, over 128 bits: the larger exponent's operand shifted
// right by one, so that a sum cannot carry out, and the other aligned
// below it, negated in two's complement where the signs differ. Nothing
// is shifted out, so the result is exact before rounding. Its top bit then
// lies at bit 127 or 126 of a sum, or 126 or 125 of a difference that
// cancels at most one bit, and one left shift of 0, 1 or 2 found by
// arithmetic normalises it. Two or more bits cancel, or a difference comes
// out negative, only when the exponents are at most one apart: rare by
// value, exact, and handled by addCancelled.
EYELINE_ALWAYS_INLINE Extended addCloseNormals(Extended a, Extended b) {
    // Ordered by exponent alone, exchanged by a mask.
    const std::int32_t fieldDifference = a.exponentField() - b.exponentField();
    const std::uint64_t swapMask =
        0U - (static_cast<std::uint64_t>(static_cast<std::int64_t>(fieldDifference)) >> 63);
    const std::uint64_t exchange = (a.significand() ^ b.significand()) & swapMask;
    const std::uint64_t big = a.significand() ^ exchange;
    const std::uint64_t small = b.significand() ^ exchange;
    const auto distance = static_cast<std::uint32_t>(
        (static_cast<std::uint64_t>(static_cast<std::int64_t>(fieldDifference)) ^ swapMask) -
        swapMask);
    const std::uint64_t differ = bit(a.sign() != b.sign());
    const std::uint64_t opposite = 0U - differ;

    const std::uint64_t negatedLo = ((small << (63 - distance)) ^ opposite) + differ;
    const std::uint64_t lo = (big << 63) + negatedLo;
    const std::uint64_t carry = bit(negatedLo < differ) + bit(lo < negatedLo);
    const std::uint64_t hi = (big >> 1) + (((small >> 1) >> distance) ^ opposite) + carry;

    const std::int32_t exponent =
        static_cast<std::int32_t>(choose(swapMask != 0, b.exponentField(), a.exponentField())) -
        bias + 1;
    const bool sign = ((bit(a.sign()) & ~swapMask) | (bit(b.sign()) & swapMask)) != 0;
    // A difference outside [2^61, 2^63) in the top half.
    if ((differ & bit(hi - (std::uint64_t{1} << 61) >= (std::uint64_t{3} << 61))) != 0) {
        return addCancelled(sign, exponent, hi, lo, hi >> 63);
    }
    const std::uint64_t shift =
        bit(hi < (std::uint64_t{1} << 63)) + bit(hi < (std::uint64_t{1} << 62));
    return roundPackNormal(sign, exponent + bias - static_cast<std::int32_t>(shift),
                           (hi << shift) | ((lo >> 1) >> (63 - shift)), lo << shift);
}

// Both significands have their top bit set: the product lies in
// [2^126, 2^128), and one bit of normalisation, chosen by arithmetic,
// brings its top bit up.
EYELINE_ALWAYS_INLINE Extended multiplySignificands(bool sign, std::int32_t exponent,
                                                    std::uint64_t a, std::uint64_t b) {
    const Wide128 product = multiplyFull(a, b);
    const std::uint64_t low = 1U - (product.hi >> 63);  // 1 when below 2^127
    return roundPack(sign, exponent + 1 - static_cast<std::int32_t>(low),
                     (product.hi << low) | ((product.lo >> 63) & low), product.lo << low);
}

// Both significands have their top bit set, so their quotient lies in
// (1/2, 2). Its integer bit is whether a reaches b; the 64 bits after the
// binary point come from dividing what is left, and one bit more only when
// the integer bit is 0.
EYELINE_ALWAYS_INLINE Extended divideSignificands(bool sign, std::int32_t exponent, std::uint64_t a,
                                                  std::uint64_t b) {
    const bool atLeastOne = a >= b;
    const QuotientRemainder fraction = divideShifted(a - choose(atLeastOne, b, 0U), b);

    // At least 1: integer bit and 63 fraction bits, the 64th as round bit,
    // the remainder as sticky bit.
    const std::uint64_t significandAbove = integerBit | (fraction.quotient >> 1);
    const std::uint64_t extraAbove = (fraction.quotient << 63) | bit(fraction.remainder != 0);

    // Below 1: the 64 fraction bits, then the next bit from twice the
    // remainder, which may exceed 64 bits.
    const bool nextBit = ((fraction.remainder >> 63) | bit((fraction.remainder << 1) >= b)) != 0;
    const std::uint64_t lastRemainder = (fraction.remainder << 1) - choose(nextBit, b, 0U);
    const std::uint64_t extraBelow = (bit(nextBit) << 63) | bit(lastRemainder != 0);

    return roundPack(sign, exponent - 1 + static_cast<std::int32_t>(bit(atLeastOne)),
                     choose(atLeastOne, significandAbove, fraction.quotient),
                     choose(atLeastOne, extraAbove, extraBelow));
}

// A float with exponent field 1 to 254 and the given 64-bit significand,
// rounded to 24 bits: the integer bit lands in the exponent field, so
// added to field - 1 it makes field, and a carry to 2^24 moves on to the
// next exponent or to infinity's pattern.
inline std::uint32_t normalFloatBits(bool sign, std::int32_t floatField,
                                     std::uint64_t significand) {
    const std::uint64_t kept = significand >> 40;
    const std::uint64_t dropped = significand & ((std::uint64_t{1} << 40) - 1);
    const std::uint64_t rounded = kept + bit(dropped > (std::uint64_t{1} << 39) - (kept & 1U));
    const std::uint64_t magnitude = (static_cast<std::uint64_t>(floatField - 1) << 23) + rounded;
    return static_cast<std::uint32_t>((bit(sign) << 31) |
                                      choose(magnitude >= 0x7F800000U, 0x7F800000U, magnitude));
}

}  // namespace extended_detail

// Exact: every float has a value here. The rare fields (zero, subnormal,
// infinity, NaN) are worked out in line too, without a call, which would
// make the compiler keep every live value safe around it at every
// conversion.
inline Extended::Extended(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint32_t field = (bits >> 23) & 0xFFU;
    const std::uint64_t fraction = bits & 0x7FFFFFU;
    sign_ = (bits >> 31) != 0;
    if (field - 1U < 0xFEU) {
        exponentField_ = static_cast<std::uint16_t>(field - 127 + exponentBias);
        significand_ = (fraction << 40) | integerBit;
    } else if (field == 0xFFU) {  // infinity, or NaN with its payload as it stands
        exponentField_ = maxExponentField;
        significand_ = (fraction << 40) | integerBit;
    } else if (fraction != 0) {  // subnormal, fraction * 2^-149: normal here
        const int shift = extended_detail::countLeadingZeros(fraction);
        exponentField_ = static_cast<std::uint16_t>(-149 + 63 - shift + exponentBias);
        significand_ = fraction << shift;
    }
}

// Floats of the normal range inline; everything else in extended.cpp.
inline Extended::operator float() const {
    const std::int32_t floatField = exponentField_ - exponentBias + 127;
    std::uint32_t bits = 0;
    if (extended_detail::isNormal(*this) && floatField > 0 && floatField < 0xFF) {
        bits = extended_detail::normalFloatBits(sign_, floatField, significand_);
    } else {
        bits = extended_detail::floatBitsGeneral(*this);
    }
    float value = 0.0F;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

EYELINE_ALWAYS_INLINE Extended operator+(Extended a, Extended b) {
    if (extended_detail::closeNormals(a, b)) {
        return extended_detail::addCloseNormals(a, b);
    }
    return extended_detail::addGeneral(a, b, false);
}

EYELINE_ALWAYS_INLINE Extended operator-(Extended a, Extended b) {
    if (extended_detail::closeNormals(a, b)) {
        return extended_detail::addCloseNormals(a, extended_detail::negate(b));
    }
    return extended_detail::addGeneral(a, b, true);
}

EYELINE_ALWAYS_INLINE Extended operator*(Extended a, Extended b) {
    if (extended_detail::bothNormal(a, b)) {
        return extended_detail::multiplySignificands(
            a.sign() != b.sign(),
            a.exponentField() + b.exponentField() - 2 * Extended::exponentBias, a.significand(),
            b.significand());
    }
    return extended_detail::multiplyGeneral(a, b);
}

EYELINE_ALWAYS_INLINE Extended operator/(Extended a, Extended b) {
    if (extended_detail::bothNormal(a, b)) {
        return extended_detail::divideSignificands(a.sign() != b.sign(),
                                                   a.exponentField() - b.exponentField(),
                                                   a.significand(), b.significand());
    }
    return extended_detail::divideGeneral(a, b);
}

}  // namespace eyeline

#endif
