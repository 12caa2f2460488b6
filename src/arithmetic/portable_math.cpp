#include "portable_math.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace eyeline {

namespace {

constexpr double ln2 = 0.69314718055994530942;
// ln 2 in two parts, the first with its low 32 bits zero, so that k times
// it is exact for any k here (Cody and Waite's reduction).
constexpr double ln2High = 6.93147180369123816490e-01;
constexpr double ln2Low = 1.90821492927058770002e-10;
constexpr double radiansPerDegree = pi / 180.0;

// atan for |t| <= tan(pi/16), about 0.199: its Taylor series, whose terms
// fall below a double's last place by the 12th.
double atanSmall(double t) {
    const double t2 = t * t;
    double sum = 0.0;
    for (int k = 12; k >= 0; --k) {
        const double term = 1.0 / (2.0 * k + 1.0);
        sum = (k % 2 == 0 ? term : -term) + t2 * sum;
    }
    return t * sum;
}

// atan for 0 <= t <= 1: halving the angle twice, tan(a/2) = t / (1 +
// sqrt(1 + t^2)), brings it within tan(pi/16).
double atanUnit(double t) {
    for (int i = 0; i < 2; ++i) {
        t = t / (1.0 + std::sqrt(1.0 + t * t));
    }
    return 4.0 * atanSmall(t);
}

// sin and cos for |r| <= pi/4, by their Taylor series to the 22nd power.
SineCosine sineCosineSmall(double r) {
    const double r2 = r * r;
    double sine = 0.0;
    double cosine = 0.0;
    for (int k = 11; k >= 1; --k) {
        sine = 1.0 - r2 / ((2.0 * k) * (2.0 * k + 1.0)) * sine;
        cosine = 1.0 - r2 / ((2.0 * k - 1.0) * (2.0 * k)) * cosine;
    }
    return {r * sine, cosine};
}

// x times 2 to the power k, as std::ldexp gives it: a product with 2^k,
// itself exact where the exponent holds it, rounds once as ldexp does, and
// spares the library call in the estimate's innermost loop.
double timesPowerOfTwo(double x, int k) {
    if (k < -1022 || k > 1023) {
        return std::ldexp(x, k);
    }
    const std::uint64_t bits = static_cast<std::uint64_t>(k + 1023) << 52U;
    double power = 0.0;
    std::memcpy(&power, &bits, sizeof power);
    return x * power;
}

}  // namespace

double portableExp(double x) {
    if (x < -745.0) {
        return 0.0;
    }
    if (x > 709.0) {
        return HUGE_VAL;
    }
    // x = k ln2 + r with |r| <= ln2 / 2; e^r by its Taylor series, whose
    // 18th term falls below a double's last place; 2^k exactly.
    const double k = std::floor(x / ln2 + 0.5);
    const double r = (x - k * ln2High) - k * ln2Low;
    double sum = 1.0;
    for (int n = 18; n >= 1; --n) {
        sum = 1.0 + r / n * sum;
    }
    return timesPowerOfTwo(sum, static_cast<int>(k));
}

double normalBelow(double x) {
    // Zelen and Severo's approximation (Abramowitz and Stegun 26.2.17).
    const double z = std::fabs(x);
    const double t = 1.0 / (1.0 + 0.2316419 * z);
    const double poly =
        t * (0.319381530 +
             t * (-0.356563782 + t * (1.781477937 + t * (-1.821255978 + t * 1.330274429))));
    const double density = 0.39894228040143267794 * portableExp(-z * z / 2.0);
    const double above = density * poly;
    return x >= 0.0 ? 1.0 - above : above;
}

double portableAtan2Degrees(double y, double x) {
    if (x == 0.0 && y == 0.0) {
        return 0.0;
    }
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    // The angle within the first octant, then unfolded.
    double angle = ay <= ax ? atanUnit(ay / ax) : pi / 2.0 - atanUnit(ax / ay);
    if (x < 0.0) {
        angle = pi - angle;
    }
    const double degrees = angle / radiansPerDegree;
    return y < 0.0 ? -degrees : degrees;
}

SineCosine portableSineCosineDegrees(double degrees) {
    // To the nearest quarter turn, exactly in degrees, and the rest in
    // radians.
    const double quarters = std::floor(degrees / 90.0 + 0.5);
    const double rest = (degrees - quarters * 90.0) * radiansPerDegree;
    const SineCosine small = sineCosineSmall(rest);
    const double turn = quarters - 4.0 * std::floor(quarters / 4.0);
    if (turn == 0.0) {
        return small;
    }
    if (turn == 1.0) {
        return {small.cosine, -small.sine};
    }
    if (turn == 2.0) {
        return {-small.sine, -small.cosine};
    }
    return {-small.cosine, small.sine};
}

}  // namespace eyeline
