#include "extended.hpp"

#include <cstring>
#include <limits>
#include <utility>

namespace eyeline {
namespace {

static_assert(std::numeric_limits<float>::is_iec559, "float must be IEEE 754 binary32");

constexpr std::uint64_t integerBit = Extended::integerBit;
constexpr std::uint64_t quietBit = 0x4000000000000000U;
constexpr std::uint64_t halfOfExtra = 0x8000000000000000U;
constexpr std::int32_t bias = Extended::exponentBias;
constexpr std::int32_t maxField = Extended::maxExponentField;

// A finite nonzero value: significand * 2^(exponent - 63), with the
// significand's top bit set. The exponent may lie below the normal range.
struct Unpacked {
    bool sign;
    std::int32_t exponent;
    std::uint64_t significand;
};

// A 128-bit unsigned integer as two halves.
struct Wide128 {
    std::uint64_t hi;
    std::uint64_t lo;
};

// Most of the work below must not branch on the operands' bits: which
// operand is larger, whether signs agree, whether a rounding goes up are as
// good as random, and a mispredicted branch costs more than computing both
// ways. So conditions become 0 or 1 and masks, and compilers keep them so.
std::uint64_t bit(bool condition) { return static_cast<std::uint64_t>(condition); }

std::uint64_t choose(bool condition, std::uint64_t ifTrue, std::uint64_t ifFalse) {
    const std::uint64_t mask = 0U - bit(condition);
    return (ifTrue & mask) | (ifFalse & ~mask);
}

// A binary search of six steps, each a shift chosen by arithmetic.
int countLeadingZeros(std::uint64_t v) {
    if (v == 0) {
        return 64;
    }
    std::uint64_t count = 0;
    std::uint64_t shift = bit((v >> 32) == 0) << 5;
    v <<= shift;
    count += shift;
    shift = bit((v >> 48) == 0) << 4;
    v <<= shift;
    count += shift;
    shift = bit((v >> 56) == 0) << 3;
    v <<= shift;
    count += shift;
    shift = bit((v >> 60) == 0) << 2;
    v <<= shift;
    count += shift;
    shift = bit((v >> 62) == 0) << 1;
    v <<= shift;
    count += shift;
    return static_cast<int>(count + bit((v >> 63) == 0));
}

int countLeadingZeros(Wide128 v) {
    return v.hi != 0 ? countLeadingZeros(v.hi) : 64 + countLeadingZeros(v.lo);
}

// Shifts right, and ORs any bit shifted out into the lowest bit: the result
// then still rounds as the exact value would, at any position above bit 0.
Wide128 shiftRightJam(Wide128 v, std::int32_t count) {
    if (count == 0) {
        return v;
    }
    if (count < 64) {
        const std::uint64_t lost = v.lo << (64 - count);
        return {v.hi >> count, (v.hi << (64 - count)) | (v.lo >> count) | bit(lost != 0)};
    }
    if (count == 64) {
        return {0, v.hi | bit(v.lo != 0)};
    }
    if (count < 128) {
        const std::uint64_t lost = v.hi << (128 - count);
        return {0, (v.hi >> (count - 64)) | bit(lost != 0 || v.lo != 0)};
    }
    return {0, bit(v.hi != 0 || v.lo != 0)};
}

Wide128 shiftLeft(Wide128 v, int count) {
    if (count == 0) {
        return v;
    }
    if (count < 64) {
        return {(v.hi << count) | (v.lo >> (64 - count)), v.lo << count};
    }
    return {v.lo << (count - 64), 0};
}

// The exact 128-bit product, from 32-bit halves so that no wider type or
// builtin is needed.
Wide128 multiplyFull(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t low32 = 0xFFFFFFFFU;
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

struct QuotientRemainder {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// One 32-bit quotient digit of (remainder * 2^32) / divisor, and the new
// remainder, for remainder < divisor and divisor's top bit set (Knuth's
// algorithm D). The estimate from the divisor's top half is never too
// small and at most 2 too large; the 96-bit trial remainder shows each
// excess by its sign, and adding the divisor back mends it, twice at most.
QuotientRemainder divideDigit(std::uint64_t remainder, std::uint64_t divisor) {
    constexpr std::uint64_t low32 = 0xFFFFFFFFU;
    const std::uint64_t divisorHi = divisor >> 32;
    const std::uint64_t divisorLo = divisor & low32;
    const std::uint64_t estimate = remainder / divisorHi;
    std::uint64_t digit = estimate > low32 ? low32 : estimate;

    // remainder * 2^32 - digit * divisor, as 64 low bits and a top part
    // that is 0 or, when the digit is too large, negative.
    const std::uint64_t productLo = digit * divisor;
    const std::uint64_t productHi = (digit * divisorHi + ((digit * divisorLo) >> 32)) >> 32;
    const std::uint64_t shifted = remainder << 32;
    std::uint64_t trial = shifted - productLo;
    std::uint64_t trialHi = (remainder >> 32) - productHi - (shifted < productLo ? 1U : 0U);
    for (int mend = 0; mend < 2; ++mend) {
        const std::uint64_t tooLarge = trialHi >> 63;
        const std::uint64_t addBack = divisor & (0U - tooLarge);
        digit -= tooLarge;
        trial += addBack;
        trialHi += trial < addBack ? 1U : 0U;
    }
    return {digit, trial};
}

// floor(remainder * 2^64 / divisor) and what remains, for remainder <
// divisor and divisor's top bit set: two digits of long division.
QuotientRemainder divideShifted(std::uint64_t remainder, std::uint64_t divisor) {
    const QuotientRemainder high = divideDigit(remainder, divisor);
    const QuotientRemainder low = divideDigit(high.remainder, divisor);
    return {(high.quotient << 32) | low.quotient, low.remainder};
}

Extended infinity(bool sign) { return Extended::fromFields(sign, maxField, integerBit); }
Extended zero(bool sign) { return Extended::fromFields(sign, 0, 0); }
// What x87 produces for an invalid operation.
Extended defaultNaN() { return Extended::fromFields(true, maxField, integerBit | quietBit); }

// The NaN operand, made quiet; a is taken first.
Extended propagateNaN(Extended a, Extended b) {
    const Extended nan = a.isNaN() ? a : b;
    return Extended::fromFields(nan.sign(), maxField, nan.significand() | quietBit);
}

// Requires a finite nonzero value.
Unpacked unpack(Extended v) {
    if (v.exponentField() == 0) {
        // Below 64: callers never pass zero.
        const int shift = countLeadingZeros(v.significand());
        return {
            v.sign(), 1 - bias - shift,
            v.significand() << shift};  // NOLINT(clang-analyzer-core.UndefinedBinaryOperatorResult)
    }
    return {v.sign(), v.exponentField() - bias, v.significand()};
}

// The one rounding step of every operation. The exact result is
// (significand + extra / 2^64) * 2^(exponent - 63) with the significand's
// top bit set, or a value that rounds alike (see shiftRightJam).
Extended roundPack(bool sign, std::int32_t exponent, std::uint64_t significand,
                   std::uint64_t extra) {
    std::int32_t field = exponent + bias;
    if (field <= 0) {
        // Too small for a normal number: fix the exponent at the subnormal
        // one and round there, once.
        const Wide128 shifted = shiftRightJam({significand, extra}, 1 - field);
        significand = shifted.hi;
        extra = shifted.lo;
        field = 0;
    }
    // Up when above half, or at half from an odd significand. A carry out
    // of the top (all ones rounded up) leaves 0 and moves to the next power
    // of two.
    const std::uint64_t rounded = significand + bit(extra > halfOfExtra - (significand & 1U));
    const std::uint64_t carried = bit(rounded < significand);
    significand = rounded | (carried << 63);
    field += static_cast<std::int32_t>(carried);
    if (field == 0 && (significand & integerBit) != 0) {
        field = 1;  // a subnormal rounded up to the smallest normal
    }
    if (field >= maxField) {
        return infinity(sign);
    }
    return Extended::fromFields(sign, static_cast<std::uint16_t>(field), significand);
}

Extended addMagnitudes(Unpacked a, Unpacked b) {
    if (a.exponent < b.exponent) {
        std::swap(a, b);
    }
    const Wide128 smaller = shiftRightJam({b.significand, 0}, a.exponent - b.exponent);
    Wide128 sum{a.significand + smaller.hi, smaller.lo};
    std::int32_t exponent = a.exponent;
    if (sum.hi < a.significand) {  // carry out of the top bit
        sum = shiftRightJam(sum, 1);
        sum.hi |= integerBit;
        ++exponent;
    }
    return roundPack(a.sign, exponent, sum.hi, sum.lo);
}

bool magnitudeBelow(Unpacked a, Unpacked b) {
    return a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand);
}

// a and b have opposite signs. Where the exponents differ by two or more
// the difference loses at most one bit to normalisation, so the jammed bit
// still lies below the rounding position; closer exponents shift exactly.
Extended subtractMagnitudes(Unpacked a, Unpacked b) {
    if (magnitudeBelow(a, b)) {
        std::swap(a, b);
    }
    if (a.exponent == b.exponent && a.significand == b.significand) {
        return zero(false);  // x - x is +0 when rounding to nearest
    }
    const Wide128 smaller = shiftRightJam({b.significand, 0}, a.exponent - b.exponent);
    const std::uint64_t borrow = smaller.lo != 0 ? 1U : 0U;
    const Wide128 difference{a.significand - smaller.hi - borrow, 0 - smaller.lo};
    const int shift = countLeadingZeros(difference);
    const Wide128 normal = shiftLeft(difference, shift);
    return roundPack(a.sign, a.exponent - shift, normal.hi, normal.lo);
}

Extended negate(Extended v) {
    return Extended::fromFields(!v.sign(), v.exponentField(), v.significand());
}

bool isNormal(Extended v) {
    return static_cast<std::uint16_t>(v.exponentField() - 1U) < maxField - 1;
}

// Normal operands whose exponents lie within 63 of each other: the smaller
// one, aligned to the larger, fits in 128 bits exactly, and sum and
// difference need no sticky bit. Both are formed, and one is kept.
Extended addCloseNormals(Extended a, Extended b) {
    // a below b in magnitude: the exponent fields' difference, less the
    // borrow of the significands' difference, is negative.
    const std::int32_t fieldDifference = a.exponentField() - b.exponentField();
    const bool swap =
        fieldDifference - static_cast<std::int32_t>(bit(a.significand() < b.significand())) < 0;
    const std::uint64_t bigSignificand = choose(swap, b.significand(), a.significand());
    const std::uint64_t smallSignificand = choose(swap, a.significand(), b.significand());
    const bool bigSign = choose(swap, bit(b.sign()), bit(a.sign())) != 0;
    const auto bigField =
        static_cast<std::int32_t>(choose(swap, b.exponentField(), a.exponentField()));
    const std::int32_t exponent = bigField - bias;
    const auto distance =
        static_cast<std::uint32_t>(bigField - (a.exponentField() + b.exponentField() - bigField));
    const std::uint64_t alignedHi = smallSignificand >> distance;
    const std::uint64_t alignedLo = (smallSignificand << 1) << (63 - distance);

    // Sum: a carry out of the top bit shifts it right by one, the bit
    // shifted out kept as sticky bit.
    const std::uint64_t sumHi = bigSignificand + alignedHi;
    const std::uint64_t carry = bit(sumHi < alignedHi);
    const Wide128 sum{
        (sumHi >> carry) | (carry << 63),
        choose(carry != 0, (sumHi << 63) | (alignedLo >> 1) | (alignedLo & 1U), alignedLo)};

    // Difference: positive, as big is the larger; zero only for x - x.
    Wide128 difference{bigSignificand - alignedHi - bit(alignedLo != 0), 0 - alignedLo};
    std::int32_t differenceExponent = exponent;
    if (difference.hi == 0) {  // rare: nearly equal operands
        if (difference.lo == 0 && a.sign() != b.sign()) {
            return zero(false);  // x - x is +0 when rounding to nearest
        }
        difference = {difference.lo, 0};
        differenceExponent -= 64;
    }
    const auto shift = static_cast<std::uint32_t>(countLeadingZeros(difference.hi) & 63);
    const Wide128 normal{(difference.hi << shift) | ((difference.lo >> 1) >> (63 - shift)),
                         difference.lo << shift};

    const bool sameSign = a.sign() == b.sign();
    return roundPack(bigSign,
                     sameSign ? exponent + static_cast<std::int32_t>(carry)
                              : differenceExponent - static_cast<std::int32_t>(shift),
                     choose(sameSign, sum.hi, normal.hi), choose(sameSign, sum.lo, normal.lo));
}

// a + b, or a - b. A NaN operand passes through with its own sign, as x87
// passes it, so b is negated only once it is known to be a number.
Extended addOrSubtract(Extended a, Extended b, bool subtract) {
    // Exponent fields at most 63 apart: their difference plus 63 in 0..126.
    if (isNormal(a) && isNormal(b) &&
        static_cast<std::uint32_t>(a.exponentField() - b.exponentField() + 63) < 127) {
        return addCloseNormals(a, subtract ? negate(b) : b);
    }
    if (a.isNaN() || b.isNaN()) {
        return propagateNaN(a, b);
    }
    if (subtract) {
        b = negate(b);
    }
    if (a.isInfinity()) {
        return b.isInfinity() && b.sign() != a.sign() ? defaultNaN() : a;
    }
    if (b.isInfinity()) {
        return b;
    }
    if (a.isZero()) {
        return b.isZero() ? zero(a.sign() && b.sign()) : b;
    }
    if (b.isZero()) {
        return a;
    }
    const Unpacked ua = unpack(a);
    const Unpacked ub = unpack(b);
    return ua.sign == ub.sign ? addMagnitudes(ua, ub) : subtractMagnitudes(ua, ub);
}

// The float's value as an integer significand, rounded to nearest even at
// `shift` bits from the bottom of the 64-bit significand.
std::uint64_t roundedSignificand(std::uint64_t significand, std::int32_t shift) {
    if (shift > 64) {
        return 0;  // below half the smallest step
    }
    const std::uint64_t kept = shift == 64 ? 0 : significand >> shift;
    const std::uint64_t dropped = shift == 64 ? significand : significand & ((1ULL << shift) - 1);
    const std::uint64_t half = 1ULL << (shift - 1);
    return kept + static_cast<std::uint64_t>(dropped > half - (kept & 1U));
}

std::uint32_t floatBits(Extended v) {
    const std::uint32_t sign = v.sign() ? 0x80000000U : 0U;
    if (v.isNaN()) {
        return sign | 0x7FC00000U | static_cast<std::uint32_t>((v.significand() >> 40) & 0x3FFFFFU);
    }
    if (v.isInfinity()) {
        return sign | 0x7F800000U;
    }
    if (v.isZero()) {
        return sign;
    }
    const Unpacked u = unpack(v);
    // 24 of the 64 significand bits remain; subnormal floats keep fewer.
    const std::int32_t field = u.exponent + 127;
    if (field >= 0xFF) {
        return sign | 0x7F800000U;
    }
    if (field <= 0) {
        // Fewer bits remain; a carry into bit 23 gives the smallest normal,
        // which the same bit pattern already encodes.
        const std::uint64_t rounded = roundedSignificand(u.significand, 40 + 1 - field);
        return sign | static_cast<std::uint32_t>(rounded);
    }
    // The integer bit lands in the exponent field: adding it to field - 1
    // makes field, and a carry to 2^24 moves on to the next exponent or to
    // infinity's pattern.
    const std::uint64_t rounded = roundedSignificand(u.significand, 40);
    const std::uint64_t magnitude = (static_cast<std::uint64_t>(field - 1) << 23) + rounded;
    return sign | static_cast<std::uint32_t>(magnitude >= 0x7F800000U ? 0x7F800000U : magnitude);
}

}  // namespace

Extended::Extended(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    sign_ = (bits >> 31) != 0;
    const std::uint32_t field = (bits >> 23) & 0xFFU;
    const std::uint64_t fraction = bits & 0x7FFFFFU;
    if (field == 0xFF) {  // infinity, or NaN with its payload
        exponentField_ = maxExponentField;
        significand_ = integerBit | (fraction << 40);
    } else if (field == 0 && fraction == 0) {
        exponentField_ = 0;
        significand_ = 0;
    } else if (field == 0) {
        // Subnormal float, fraction * 2^-149: normal here.
        const int shift = countLeadingZeros(fraction);
        exponentField_ = static_cast<std::uint16_t>(-149 + 63 - shift + bias);
        significand_ = fraction << shift;
    } else {
        exponentField_ = static_cast<std::uint16_t>(static_cast<std::int32_t>(field) - 127 + bias);
        significand_ = (integerBit >> 40 | fraction) << 40;
    }
}

Extended::operator float() const {
    const std::uint32_t bits = floatBits(*this);
    float value = 0.0F;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

Extended operator+(Extended a, Extended b) { return addOrSubtract(a, b, false); }

Extended operator-(Extended a, Extended b) { return addOrSubtract(a, b, true); }

Extended operator*(Extended a, Extended b) {
    const bool sign = a.sign() != b.sign();
    if (a.isNaN() || b.isNaN()) {
        return propagateNaN(a, b);
    }
    if (a.isInfinity() || b.isInfinity()) {
        return a.isZero() || b.isZero() ? defaultNaN() : infinity(sign);
    }
    if (a.isZero() || b.isZero()) {
        return zero(sign);
    }
    const Unpacked ua = unpack(a);
    const Unpacked ub = unpack(b);
    // Both significands lie in [2^63, 2^64): the product in [2^126, 2^128).
    const Wide128 product = multiplyFull(ua.significand, ub.significand);
    const std::uint64_t low = 1U - (product.hi >> 63);  // 1 when below 2^127
    return roundPack(sign, ua.exponent + ub.exponent + 1 - static_cast<std::int32_t>(low),
                     (product.hi << low) | ((product.lo >> 63) & low), product.lo << low);
}

Extended operator/(Extended a, Extended b) {
    const bool sign = a.sign() != b.sign();
    if (a.isNaN() || b.isNaN()) {
        return propagateNaN(a, b);
    }
    if (a.isInfinity()) {
        return b.isInfinity() ? defaultNaN() : infinity(sign);
    }
    if (b.isInfinity()) {
        return zero(sign);
    }
    if (b.isZero()) {
        return a.isZero() ? defaultNaN() : infinity(sign);
    }
    if (a.isZero()) {
        return zero(sign);
    }
    const Unpacked ua = unpack(a);
    const Unpacked ub = unpack(b);
    const std::uint64_t divisor = ub.significand;

    // The quotient of significands lies in (1/2, 2). Its integer bit is
    // whether a's significand reaches b's; the 64 bits after the binary
    // point come from dividing what is left, and one bit more only when the
    // integer bit is 0. Selects, not branches: the case depends on the data.
    const bool atLeastOne = ua.significand >= divisor;
    const std::uint64_t left = ua.significand - choose(atLeastOne, divisor, 0U);
    const QuotientRemainder fraction = divideShifted(left, divisor);

    // Quotient at least 1: integer bit and 63 fraction bits, the 64th as
    // round bit, the remainder as sticky bit.
    const std::uint64_t significandAbove = integerBit | (fraction.quotient >> 1);
    const std::uint64_t extraAbove = (fraction.quotient << 63) | bit(fraction.remainder != 0);

    // Below 1: the 64 fraction bits, then the next bit from twice the
    // remainder, which may exceed 64 bits.
    const bool nextBit =
        ((fraction.remainder >> 63) | bit((fraction.remainder << 1) >= divisor)) != 0;
    const std::uint64_t lastRemainder = (fraction.remainder << 1) - choose(nextBit, divisor, 0U);
    const std::uint64_t extraBelow = (bit(nextBit) << 63) | bit(lastRemainder != 0);

    const std::int32_t exponent =
        ua.exponent - ub.exponent - 1 + static_cast<std::int32_t>(bit(atLeastOne));
    return roundPack(sign, exponent, choose(atLeastOne, significandAbove, fraction.quotient),
                     choose(atLeastOne, extraAbove, extraBelow));
}

}  // namespace eyeline
