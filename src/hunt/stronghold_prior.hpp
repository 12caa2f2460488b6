#ifndef EYELINE_HUNT_STRONGHOLD_PRIOR_HPP
#define EYELINE_HUNT_STRONGHOLD_PRIOR_HPP

// Where a stronghold may be before any eye is weighed: flat within
// priorRadius of the hunt's spots, or shaped by the rings the world places
// strongholds in and by the eye leading to the nearest. Internal to the
// library: not installed.

#include <vector>

#include "entry_ranges.hpp"
#include "noted_throw.hpp"
#include "portable_math.hpp"

namespace eyeline {

enum class PriorShape {
    // Flat within priorRadius of the prior's centre: for worlds that place
    // strongholds otherwise.
    bounded,
    // The same disk, weighed by how many strongholds each ring around the
    // world's centre holds per block, its edges softened by the move that
    // placement makes, times the chance that no other stronghold is nearer
    // to any throw's spot than the candidate: each eye leads to the
    // nearest.
    rings,
};

class StrongholdPrior {
  public:
    // `spots`: where the throws were made, in any order; the answer does
    // not depend on it.
    StrongholdPrior(PriorShape shape, PlanePoint centre, std::vector<PlanePoint> spots = {});

    // The prior's density at `p`, relative: 0 outside the disk.
    double at(PlanePoint p) const;
    // Whether the density at `p` may be above 0: within the disk, and in a
    // ring for the rings. Quicker than at().
    bool mayHold(PlanePoint p) const;

    // The integral of r times the density along the ray from `from` along
    // the unit `direction`: the weight of a sight line, in blocks squared
    // per radian.
    double alongRay(PlanePoint from, PlanePoint direction) const;

    // The integral of the density over the plane, in blocks squared.
    double total() const { return total_; }

    PlanePoint centre() const { return centre_; }
    const std::vector<PlanePoint>& spots() const { return spots_; }

  private:
    // The ring density at p, times, where `nearest`, the chance that no
    // other stronghold is nearer than p to any spot.
    double placedDensity(PlanePoint p, bool nearest) const;
    double nearestChance(PlanePoint p, int ownRing) const;
    double ownRingClear(int ring, PlanePoint p, const std::vector<double>& reaches) const;
    double otherRingClear(int ring, const std::vector<double>& reaches) const;
    // How far the ray runs from `from` before it leaves the disk.
    double reach(PlanePoint from, PlanePoint direction) const;

    PriorShape shape_;
    PlanePoint centre_;
    std::vector<PlanePoint> spots_;
    // Each spot's bearing from the world's centre, in degrees.
    std::vector<double> spotAngles_;
    // For each ring, the turns from one of its strongholds to the others.
    std::vector<std::vector<SineCosine>> turns_;
    double total_;
};

// Where the prior is centred for these throws: the throwing spot nearest
// the others in sum, so that one spot typed far off (a lost minus sign)
// does not move it; of two as near, the one first by x, then z, so that
// the order of the throws does not move it either.
PlanePoint priorCentreOf(const std::vector<NotedThrow>& throws);

// Whether any ring lies within priorRadius of `centre`.
bool ringsWithinReach(PlanePoint centre);

}  // namespace eyeline

#endif
