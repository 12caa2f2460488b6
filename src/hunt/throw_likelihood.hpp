#ifndef EYELINE_THROW_LIKELIHOOD_HPP
#define EYELINE_THROW_LIKELIHOOD_HPP

// One throw's likelihood: how well a candidate stronghold explains what the
// player noted, as noted or as a slip. Internal to the library: not
// installed. No input, no output; + - * / sqrt and the portable functions
// alone, in a fixed order.

#include <array>
#include <optional>
#include <vector>

#include "noted_throw.hpp"

namespace eyeline {

struct Box {
    double x0;
    double x1;
    double z0;
    double z1;
};

// n . p <= limit
struct HalfPlane {
    PlanePoint normal;
    double limit;
};

inline double dot(PlanePoint a, PlanePoint b) { return a.x * b.x + a.z * b.z; }
inline bool holds(const HalfPlane& h, PlanePoint p) { return dot(h.normal, p) <= h.limit; }

// One throw as the likelihood needs it: its boxes or facing, the points that
// stand for the throwing spot's box in the mean over it, the two
// half-planes that hold every point it allows, and how likely it is to be
// a slip.
struct ThrowModel {
    Box spot;
    Box hover;
    std::optional<FacingNote> facing;
    std::vector<PlanePoint> spots;
    // Each point's share of the box, in the order of `spots`, summing to 1.
    std::vector<double> shares;
    // Empty when the throw allows every direction (its spot's box meets its
    // hover block): then it bounds nothing.
    std::vector<HalfPlane> wedge;
    // The odds against a slip, over the chance of the same reading from a
    // slip: a candidate's likelihood as noted times this is its odds
    // against the throw being a slip there.
    double trustOdds;
};

ThrowModel modelOf(const NotedThrow& noted);

// The chance of the throw's reading if the stronghold is at `target` and
// the throw is as noted: 0 to 1. Zero outside the wedge.
double likelihoodAt(const ThrowModel& model, PlanePoint target);

bool insideWedge(const ThrowModel& model, PlanePoint target);

// The half-planes that hold every sight line from the spot's box within
// `halfAngle` degrees of `facing`; none when that is 90 or more.
std::vector<HalfPlane> facingWedge(const Box& spot, double facing, double halfAngle);

}  // namespace eyeline

#endif
