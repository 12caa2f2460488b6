#include "reading_model.hpp"

#include <algorithm>
#include <cmath>

#include "portable_math.hpp"
#include "search_region.hpp"

namespace eyeline {

namespace {

// The normal density at `x` of a spread `aim`, per degree.
double density(double x, double aim) {
    const double u = x / aim;
    return portableExp(-u * u / 2.0) / (aim * 2.5066282746310002);
}

PlanePoint unitToward(PlanePoint from, PlanePoint to) {
    const double dx = to.x - from.x;
    const double dz = to.z - from.z;
    const double length = std::sqrt(dx * dx + dz * dz);
    return length > 0.0 ? PlanePoint{dx / length, dz / length} : PlanePoint{0.0, 1.0};
}

// Points standing for a spot's box in the mean over it, with their
// shares: one for a spot typed to a few decimals; for a wider box, the
// corners of a grid of cells no wider than spotCell, edges and corners of
// the box included, each weighed by the trapezoid rule. A hover block at 12
// blocks spans a few degrees, as much as a block's width of spot does, and
// a coarser grid weighs two chunks on one sight line unequally. The box's
// edges are weighed too: a stronghold may be seen only from a sliver along
// one, and a pin must not rest on a part of the box left out.
constexpr double spotCell = 0.25;
// But no more cells than this along a side: a spot typed as "3e7" stands
// for ten million blocks, which cells of a quarter block would take minutes
// to weigh, and so wide a spot tells little of where anything lies.
constexpr double mostSpotCells = 8.0;

struct Stratum {
    double at;
    double share;
};

std::vector<Stratum> spotStrata(double low, double high) {
    if (high - low <= 0.05) {
        return {{low / 2.0 + high / 2.0, 1.0}};
    }
    const auto cells =
        static_cast<int>(std::min(std::ceil((high - low) / spotCell), mostSpotCells));
    const double step = (high - low) / cells;
    const double share = 1.0 / cells;
    std::vector<Stratum> strata{{low, share / 2.0}};
    for (int i = 1; i < cells; ++i) {
        strata.push_back({low + step * i, share});
    }
    strata.push_back({high, share / 2.0});
    return strata;
}

void weighSpots(ThrowModel& model) {
    model.spots.clear();
    model.shares.clear();
    for (const Stratum x : spotStrata(model.spot.x0, model.spot.x1)) {
        for (const Stratum z : spotStrata(model.spot.z0, model.spot.z1)) {
            model.spots.push_back({x.at, z.at});
            model.shares.push_back(x.share * z.share);
        }
    }
}

// The chance that a normal error of spread `aim` lies in [low, high]: 0
// beyond farOff spreads, where the two distribution values would differ
// by less than their own rounding.
constexpr double farOff = 9.0;

double withinRounding(double low, double high, double aim) {
    if (low > farOff * aim || high < -farOff * aim) {
        return 0.0;
    }
    return normalBelow(high / aim) - normalBelow(low / aim);
}

}  // namespace

FacingMixture mixtureOf(const FacingNote& note) {
    // The tails were fitted to players whose core was the quick aim: a
    // finer aim claimed narrows them alike, a shaky moment being shakier
    // for a coarser hand.
    const double scale = note.aim / quickAim;
    if (!note.pitchNoted) {
        return {1.0 - typedTailShare - typedSlipShare, note.aim, typedTailShare,
                typedTailAim * scale, typedSlipShare};
    }
    const double kept =
        note.crosshairOnEye ? 1.0 : (1.0 - offEyeSlipShare) / (1.0 - onEyeSlipShare);
    const double tail = onEyeTailShare * kept;
    const double slip = note.crosshairOnEye ? onEyeSlipShare : offEyeSlipShare;
    return {1.0 - tail - slip, note.aim, tail, onEyeTailAim * scale, slip};
}

double reachOf(const FacingMixture& m) {
    // The odds at x degrees off: the density there over the slip's, 1/360.
    const double limit = reachOdds * m.slipShare / 360.0;
    double x = 0.0;
    while (x < 90.0 &&
           m.coreShare * density(x, m.coreAim) + m.tailShare * density(x, m.tailAim) > limit) {
        x += 0.05;
    }
    return x;
}

ThrowReading::ThrowReading(const NotedThrow& noted)
    : model_(modelOf(noted)),
      slipShare_(noted.facing ? 0.0 : hoverSlipChance),
      spot_(middleOf(model_.spot)) {
    weighSpots(model_);
    if (noted.facing) {
        mixture_ = mixtureOf(*noted.facing);
        slipShare_ = mixture_.slipShare;
        wedge_ = facingWedge(model_.spot, noted.facing->facing,
                             noted.facing->halfDigit + reachOf(mixture_));
        const SineCosine sc = portableSineCosineDegrees(noted.facing->facing);
        direction_ = {-sc.sine, sc.cosine};
    } else {
        wedge_ = model_.wedge;
        direction_ = unitToward(spot_, middleOf(model_.hover));
    }
}

double ThrowReading::oddsAt(PlanePoint target) const {
    if (model_.facing) {
        return facingOdds(target);
    }
    return model_.trustOdds * likelihoodAt(model_, target);
}

// The chance of the reading from each spot in the box, core and tail,
// over that of a slip: a reading uniform over the circle.
double ThrowReading::facingOdds(PlanePoint target) const {
    const FacingNote& note = *model_.facing;
    double sum = 0.0;
    for (std::size_t i = 0; i < model_.spots.size(); ++i) {
        const PlanePoint start = model_.spots[i];
        const double bearing = portableAtan2Degrees(-(target.x - start.x), target.z - start.z);
        double off = note.facing - bearing;
        off -= 360.0 * std::floor((off + 180.0) / 360.0);  // into [-180, 180)
        const double high = off + note.halfDigit;
        const double low = off - note.halfDigit;
        sum +=
            model_.shares[i] * (mixture_.coreShare * withinRounding(low, high, mixture_.coreAim) +
                                mixture_.tailShare * withinRounding(low, high, mixture_.tailAim));
    }
    const double slip = mixture_.slipShare * 2.0 * note.halfDigit / 360.0;
    return sum / slip;
}

}  // namespace eyeline
