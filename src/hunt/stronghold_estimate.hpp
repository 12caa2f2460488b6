#ifndef EYELINE_STRONGHOLD_ESTIMATE_HPP
#define EYELINE_STRONGHOLD_ESTIMATE_HPP

// Where the stronghold most likely is, from any number of throws, and how
// far from there it may lie.
//
// Each throw's entries stand for ranges (rangeOf): the true throwing spot is
// anywhere in its box, and the eye hovered anywhere over its block. The eye
// flies from the spot straight toward the stronghold and hovers 11 to 13
// blocks out. So a candidate point is as likely, for one throw, as the share
// of spots in the box and flight distances in [11, 13] that put the eye over
// the noted block on the way to that point. A throw noted by the facing
// while the crosshair was on the eye instead stands for the true bearing
// plus a normal aiming error, read to the display's last digit: a point is
// as likely as the chance of that reading from a spot in the box.
//
// A throw may also be a slip (a lost minus sign, an eye read while still
// moving, an eye that led to another stronghold) that says nothing of the
// stronghold: then its reading is as likely from any direction. From three
// throws on, the estimate weighs every throw as noted against each one
// alone being a slip; two throws are taken as noted, since nothing could
// tell which of them slipped. The prior is flat within priorRadius of the
// first throwing spot (search_region.hpp).
//
// The likelihood is measured on grids over the regions that the throws
// allow, with +, -, *, / and sqrt alone in a fixed order: the same entries
// give the same figures on every platform. In doubles; no input, no output.

#include <cstddef>
#include <optional>
#include <vector>

#include "entry_ranges.hpp"

namespace eyeline {

// How far the eye flies from the throwing spot before it hovers, in blocks.
inline constexpr double shortestFlight = 11.0;
inline constexpr double longestFlight = 13.0;

// The facing noted for a throw: the position display's facing, 0 south
// (+z), 90 west, -90 east, 180 or -180 north, in degrees.
struct FacingNote {
    double facing;
    // Half the place value of its last digit typed: the display rounds.
    double halfDigit;
    // The standard deviation of the aim at the eye, in degrees.
    double aim;
    // Whether the pitch read with the facing, if any, says the crosshair was
    // on the hovering eye: a facing read off the eye is taken with offEyeAim
    // at least.
    bool crosshairOnEye = true;
    // Whether a pitch came with the facing at all: one typed without it is
    // read with the wider tails of all recorded play, on or off the eye.
    bool pitchNoted = true;
};

// The chance that a throw is a slip, before its reading is weighed: for a
// hover block, and for a facing.
inline constexpr double hoverSlipChance = 0.02;
inline constexpr double facingSlipChance = 0.05;

// The aim assumed for a facing read with the crosshair off the hovering eye,
// in degrees: such readings are off by a few degrees as often as not. In
// simulated hunts this pinned wrong less often than taking such a facing as
// more often a slip.
inline constexpr double offEyeAim = 3.0;

// The pitch band, in degrees, in which the crosshair was on the hovering
// eye: about 12 blocks out and 7 to 8 blocks up.
inline constexpr double lowestPitchOnEye = -33.5;
inline constexpr double highestPitchOnEye = -29.5;

// The aims the page offers: a steady one, and the cautious default.
inline constexpr double steadyAim = 0.1;
inline constexpr double quickAim = 0.3;

// One throw as noted: its spot's ranges, and either its hover block's
// ranges (in `ranges`) or, when `facing` is set, the facing instead.
struct NotedThrow {
    ObservationRanges ranges;
    std::optional<FacingNote> facing;

    // A throw noted by its hover block.
    NotedThrow(const ObservationRanges& hoverBlock)  // NOLINT(google-explicit-constructor)
        : ranges(hoverBlock) {}
    NotedThrow(CoordinateRange fromX, CoordinateRange fromZ, FacingNote note)
        : ranges{fromX, fromZ, {0.0, 0.0}, {0.0, 0.0}}, facing(note) {}
};

// Whether a throw's hover block lies within 13 blocks of its throwing spot:
// 11 to 13 blocks out on the way to the stronghold, or nearer, over the
// stronghold itself. When it does not, no stronghold explains the throw. A
// throw noted by its facing always can.
bool flightFits(const NotedThrow& noted);

enum class EstimateKind {
    // The throws pin the stronghold to a bounded region: `at` and
    // `nineInTen` are set.
    located,
    // The likelihood runs on to the edge of the prior (one throw alone,
    // sight lines near parallel): nothing to show.
    unpinned,
    // No point fits every throw.
    noFit,
};

inline constexpr int estimateSamples = 300;

struct StrongholdEstimate {
    EstimateKind kind = EstimateKind::unpinned;
    // The likelihood-weighted mean of the region.
    PlanePoint at{};
    // The distance from `at` within which the stronghold lies 9 times in
    // 10, in whole blocks rounded up.
    double nineInTen = 0.0;
    // The unit direction in which the region is longest, where a new sight
    // line across it tells most.
    PlanePoint longest{1.0, 0.0};
    // Points drawn from the likelihood, for the map: at most
    // estimateSamples, the same ones for the same throws.
    std::vector<PlanePoint> samples;
    // From three throws on, for each throw in the order given, the chance
    // that it is a slip; empty for fewer.
    std::vector<double> slipChances;
    // The share of the weight where every throw is as noted: small when the
    // throws fit together only if one of them slipped.
    double fitShare = 1.0;
};

// The estimate from all the throws given, in any order. Fewer than two
// throws cannot be located.
StrongholdEstimate estimateStronghold(const std::vector<NotedThrow>& throws);

// Where the prior is centred for these throws: the throwing spot nearest
// the others in sum, so that one spot typed far off (a lost minus sign)
// does not move it; the first of two.
PlanePoint priorCentreOf(const std::vector<NotedThrow>& throws);

// The same, with the prior centred on `priorCentre`: for some of the throws
// that set it, weighed on the same ground.
StrongholdEstimate estimateStronghold(const std::vector<NotedThrow>& throws,
                                      PlanePoint priorCentre);

// The estimate when throws disagree: with every throw if that fits and no
// throw is more likely a slip than not; otherwise, from three throws on,
// from the others, without the throw that is more likely a slip (when the
// others locate the stronghold alone), or the one throw whose removal lets
// the others fit.
struct Reconciled {
    StrongholdEstimate estimate;
    // The index of the throw left out: the one more likely a slip than not,
    // or the one whose removal alone lets the others fit.
    std::optional<std::size_t> leftOut;
    // When no point fits every throw: each throw whose removal would let
    // the others fit (several means any of them may be the wrong one);
    // empty when no single removal helps.
    std::vector<std::size_t> suspects;
};

Reconciled reconcileThrows(const std::vector<NotedThrow>& throws);

}  // namespace eyeline

#endif
