#ifndef EYELINE_HUNT_STRONGHOLD_PRIOR_HPP
#define EYELINE_HUNT_STRONGHOLD_PRIOR_HPP

// Where a stronghold may be before any eye is weighed: flat within
// priorRadius of the hunt's spots, or shaped by the rings the world places
// strongholds in. Internal to the library: not installed.

#include <vector>

#include "entry_ranges.hpp"
#include "noted_throw.hpp"

namespace eyeline {

enum class PriorShape {
    // Flat within priorRadius of the prior's centre.
    bounded,
    // The same disk, weighed by how many strongholds each ring around the
    // world's centre holds per block, its edges softened by the move that
    // placement makes.
    rings,
};

class StrongholdPrior {
  public:
    StrongholdPrior(PriorShape shape, PlanePoint centre);

    // The prior's density at `p`, relative: 0 outside the disk.
    double at(PlanePoint p) const;

    // The integral of r times the density along the ray from `from` along
    // the unit `direction`: the weight of a sight line, in blocks squared
    // per radian.
    double alongRay(PlanePoint from, PlanePoint direction) const;

    // The integral of the density over the plane, in blocks squared.
    double total() const { return total_; }

    PlanePoint centre() const { return centre_; }

  private:
    double ringDensity(PlanePoint p) const;
    // How far the ray runs from `from` before it leaves the disk.
    double reach(PlanePoint from, PlanePoint direction) const;

    PriorShape shape_;
    PlanePoint centre_;
    double total_;
};

// Where the prior is centred for these throws: the throwing spot nearest
// the others in sum, so that one spot typed far off (a lost minus sign)
// does not move it; the first of two.
PlanePoint priorCentreOf(const std::vector<NotedThrow>& throws);

}  // namespace eyeline

#endif
