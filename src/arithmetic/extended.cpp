// Extended's general cases: zeros, infinities, NaNs, subnormal operands and
// results, and sums of far-apart exponents. The common cases are inline, in
// extended_inline.hpp, and both round through its roundPack.

#include "extended.hpp"

#include <cstdint>
#include <limits>
#include <utility>

namespace eyeline::extended_detail {
namespace {

static_assert(std::numeric_limits<float>::is_iec559, "float must be IEEE 754 binary32");

constexpr std::uint64_t quietBit = 0x4000000000000000U;

// A finite nonzero value: significand * 2^(exponent - 63), with the
// significand's top bit set. The exponent may lie below the normal range.
struct Unpacked {
    bool sign;
    std::int32_t exponent;
    std::uint64_t significand;
};

int countLeadingZerosWide(Wide128 v) {
    return v.hi != 0 ? countLeadingZeros(v.hi) : 64 + countLeadingZeros(v.lo);
}

Wide128 shiftLeft(Wide128 v, int count) {
    if (count == 0) {
        return v;
    }
    if (count < 64) {
        return {(v.hi << count) | (v.lo >> (64 - count)), v.lo << count};
    }
    // Below 128: callers never pass a zero value.
    return {v.lo << (count - 64), 0};  // NOLINT(clang-analyzer-core.UndefinedBinaryOperatorResult)
}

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
    const std::uint64_t borrow = bit(smaller.lo != 0);
    const Wide128 difference{a.significand - smaller.hi - borrow, 0 - smaller.lo};
    const int shift = countLeadingZerosWide(difference);
    const Wide128 normal = shiftLeft(difference, shift);
    return roundPack(a.sign, a.exponent - shift, normal.hi, normal.lo);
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
    return kept + bit(dropped > half - (kept & 1U));
}

}  // namespace

// Knuth's algorithm D: the estimate from the divisor's top half is never
// too small and at most 2 too large; the 96-bit trial remainder shows each
// excess by its sign, and adding the divisor back mends it, twice at most.
QuotientRemainder divideDigitExactly(std::uint64_t remainder, std::uint64_t divisor) {
    const std::uint64_t divisorHi = divisor >> 32;
    const std::uint64_t divisorLo = divisor & low32;
    const std::uint64_t estimate = remainder / divisorHi;
    std::uint64_t digit = choose(estimate > low32, low32, estimate);

    // remainder * 2^32 - digit * divisor, as 64 low bits and a top part
    // that is 0 or, when the digit is too large, negative.
    const std::uint64_t productLo = digit * divisor;
    const std::uint64_t productHi = (digit * divisorHi + ((digit * divisorLo) >> 32)) >> 32;
    const std::uint64_t shifted = remainder << 32;
    std::uint64_t trial = shifted - productLo;
    std::uint64_t trialHi = (remainder >> 32) - productHi - bit(shifted < productLo);
    for (int mend = 0; mend < 2; ++mend) {
        const std::uint64_t tooLarge = trialHi >> 63;
        const std::uint64_t addBack = divisor & (0U - tooLarge);
        digit -= tooLarge;
        trial += addBack;
        trialHi += bit(trial < addBack);
    }
    return {digit, trial};
}

// roundPack's cases outside the normal range: the exponent field at most 0
// (a subnormal result, or a normal one after rounding up) or at least
// maxField - 1 (infinity, or the largest exponent, whose rounding may carry
// into infinity).
Extended roundPackGeneral(bool sign, std::int32_t exponent, std::uint64_t significand,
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
    const RoundedSignificand rounded = roundSignificand(significand, extra);
    significand = rounded.significand;
    field += static_cast<std::int32_t>(rounded.carried);
    if (field == 0 && (significand & integerBit) != 0) {
        field = 1;  // a subnormal rounded up to the smallest normal
    }
    if (field >= maxField) {
        return infinity(sign);
    }
    return Extended::fromFields(sign, static_cast<std::uint16_t>(field), significand);
}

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

// a + b, or a - b. A NaN operand passes through with its own sign, as x87
// passes it, so b is negated only once it is known to be a number.
Extended addGeneral(Extended a, Extended b, bool subtract) {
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

Extended multiplyGeneral(Extended a, Extended b) {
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
    return multiplySignificands(sign, ua.exponent + ub.exponent, ua.significand, ub.significand);
}

Extended divideGeneral(Extended a, Extended b) {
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
    return divideSignificands(sign, ua.exponent - ub.exponent, ua.significand, ub.significand);
}

std::uint32_t floatBitsGeneral(Extended v) {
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
    return normalFloatBits(v.sign(), field, u.significand);
}

}  // namespace eyeline::extended_detail
