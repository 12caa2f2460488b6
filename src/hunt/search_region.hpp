#ifndef EYELINE_SEARCH_REGION_HPP
#define EYELINE_SEARCH_REGION_HPP

// Where the stronghold may be at all, and the convex regions that throws'
// wedges cut from it: the ground where the chunk posterior looks for its
// candidates. Internal to the library: not installed. No input, no output.

#include <vector>

#include "throw_likelihood.hpp"

namespace eyeline {

// The prior: a stronghold lies within this distance of the prior's centre
// (priorCentreOf). An eye leads to the nearest stronghold, and that is never more than
// about 3,000 blocks from anywhere a player stands; twice that leaves room
// for a first throw made far out. Without such a bound, a throw that may be
// a slip leaves likelihood along its sight line without end, and the
// likelihood has no finite mass.
inline constexpr double priorRadius = 6000.0;

// The middle of a box.
PlanePoint middleOf(const Box& box);

using Polygon = std::vector<PlanePoint>;

// The part of the square around the prior's disk, centred on `centre`,
// that every one of `bounds` allows: convex, empty when nothing.
Polygon regionWithin(PlanePoint centre, const std::vector<const HalfPlane*>& bounds);

}  // namespace eyeline

#endif
