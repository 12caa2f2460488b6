#ifndef EYELINE_HUNT_READING_MODEL_HPP
#define EYELINE_HUNT_READING_MODEL_HPP

// How a throw's reading comes about, errors as recorded play makes them: a
// facing is the true bearing plus an error from a core (the aim the player
// claims), a wider tail (an eye read a little early, a shaky hand) or a
// slip that says nothing of the stronghold; a hover block is as noted or a
// slip. Internal to the library: not installed. + - * / sqrt and the
// portable functions alone, in a fixed order.

#include <vector>

#include "noted_throw.hpp"
#include "throw_likelihood.hpp"

namespace eyeline {

// A facing's error: core, tail and slip, their shares summing to 1.
struct FacingMixture {
    double coreShare;
    double coreAim;
    double tailShare;
    double tailAim;
    double slipShare;
};

// Fitted to recorded facings read with the pitch on the eye (98 of them):
// the core's spread could not be told apart below about 0.3 degree, so it
// is the aim the player claims, and "steady" narrows it alone; the tail
// keeps a quick aim claimed as steady from being taken as exact.
inline constexpr double onEyeTailShare = 0.3125;
inline constexpr double onEyeTailAim = 0.547;
inline constexpr double onEyeSlipShare = 0.0506;
// All recorded facings pooled, for those typed without their pitch.
inline constexpr double typedTailShare = 0.219;
inline constexpr double typedTailAim = 1.557;
inline constexpr double typedSlipShare = 0.108;
// A pitch outside the band: the on-eye shape, half of it a slip. Half of
// such readings are still within a degree, which a wide aim would throw
// away.
inline constexpr double offEyeSlipShare = 0.5;

FacingMixture mixtureOf(const FacingNote& note);

// Beyond this many degrees from its reading (past the rounding), a
// facing's odds against a slip fall below reachOdds: outside there it is
// as good as a slip, and the candidates need not reach.
double reachOf(const FacingMixture& mixture);
inline constexpr double reachOdds = 0.05;

// One throw as the chunk posterior weighs it.
class ThrowReading {
  public:
    explicit ThrowReading(const NotedThrow& noted);

    // The odds that the throw is as noted rather than a slip, if the
    // eye pointed at `target`: its likelihood as noted over a slip's, times
    // the prior odds. 0 where only a slip explains it.
    double oddsAt(PlanePoint target) const;

    // The half-planes outside which the odds are below reachOdds; none
    // when the throw bounds nothing.
    const std::vector<HalfPlane>& wedge() const { return wedge_; }

    // The prior chance of a slip, where the throw's spot is, and the unit
    // direction its eye flew.
    double slipShare() const { return slipShare_; }
    PlanePoint spot() const { return spot_; }
    PlanePoint direction() const { return direction_; }

  private:
    double facingOdds(PlanePoint target) const;

    ThrowModel model_;
    FacingMixture mixture_{};
    std::vector<HalfPlane> wedge_;
    double slipShare_;
    PlanePoint spot_{};
    PlanePoint direction_{};
};

}  // namespace eyeline

#endif
