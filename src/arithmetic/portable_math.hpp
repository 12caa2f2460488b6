#ifndef EYELINE_PORTABLE_MATH_HPP
#define EYELINE_PORTABLE_MATH_HPP

// The few functions beyond + - * / and sqrt that the hunt needs, built
// from those alone in a fixed order, so that they give the same bits on
// every platform: a C++ library's exp, atan2, sin and cos need not round
// alike from one platform to the next. Accurate to a few units in the last
// place of a double, far finer than anything they describe here.

namespace eyeline {

inline constexpr double pi = 3.14159265358979323846;

// e to the power x; 0 below -745, infinity above 709.
double portableExp(double x);

// The standard normal distribution function: the probability that a
// normal variable with mean 0 and standard deviation 1 is at most x.
// Within 1e-7 of the exact value.
double normalBelow(double x);

// The angle of (x, y) from the positive x axis, in degrees, in (-180, 180],
// as std::atan2(y, x) gives it in radians. 0 for (0, 0).
double portableAtan2Degrees(double y, double x);

// The sine and cosine of an angle in degrees.
struct SineCosine {
    double sine;
    double cosine;
};
SineCosine portableSineCosineDegrees(double degrees);

}  // namespace eyeline

#endif
