#ifndef EYELINE_CROSSING_HPP
#define EYELINE_CROSSING_HPP

// The crossing's formulas, written once for any working number type, so
// that tests and benchmarks can run the very same steps in the hardware's
// extended precision. The program itself uses Extended (sight_lines.cpp).
//
// Number must be constructible from float exactly, have + - * / rounded to
// its precision, and convert to float by static_cast.

#include "always_inline.hpp"
#include "sight_lines.hpp"

namespace eyeline::detail {

template <typename Number>
class SightLine {
  public:
    explicit SightLine(const Observation& o) : from_(o.thrownFrom), to_(o.landedAt) {}

    EYELINE_ALWAYS_INLINE bool hasSlope() const { return from_.x != to_.x; }

    // Due north or south: a true line whose slope would be infinite.
    bool runsNorthSouth() const { return !hasSlope() && from_.z != to_.z; }

    float x() const { return from_.x; }

    // Change in z per unit of x, thrown-from minus landed-at in both terms.
    EYELINE_ALWAYS_INLINE Number slope() const {
        return (widen(from_.z) - widen(to_.z)) / (widen(from_.x) - widen(to_.x));
    }

    // The z at which the line crosses x = 0.
    EYELINE_ALWAYS_INLINE Number intercept(Number m) const {
        return widen(from_.z) - m * widen(from_.x);
    }

    // z at the already rounded x, evaluated in this order, rounded once.
    EYELINE_ALWAYS_INLINE float zAt(Number m, float x) const {
        const Number z = (m * widen(x) + widen(from_.z)) - m * widen(from_.x);
        return static_cast<float>(z);
    }

  private:
    // Exact: every float has a value in Number.
    static Number widen(float v) { return static_cast<Number>(v); }

    GroundPoint from_;
    GroundPoint to_;
};

template <typename Number>
GroundPoint crossSightLines(const Observation& first, const Observation& second) {
    const SightLine<Number> line1(first);
    const SightLine<Number> line2(second);
    const Number m2 = line2.slope();
    const Number m1 = line1.slope();

    // The slope form cannot express a north-south line, but its x is known
    // exactly, so the crossing is that x on the other line.
    if (line1.runsNorthSouth() && line2.hasSlope()) {
        return {line1.x(), line2.zAt(m2, line1.x())};
    }
    if (line2.runsNorthSouth() && line1.hasSlope()) {
        return {line2.x(), line1.zAt(m1, line2.x())};
    }

    const Number b2 = line2.intercept(m2);
    const Number b1 = line1.intercept(m1);
    const auto x = static_cast<float>((b2 - b1) / (m1 - m2));
    return {x, line1.zAt(m1, x)};
}

}  // namespace eyeline::detail

#endif
