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
// the noted block on the way to that point. Over a flat prior on the ground,
// the throws' likelihoods multiply.
//
// The likelihood is measured on a grid over the region that every throw
// allows, with +, -, *, / and sqrt alone in a fixed order: the same entries
// give the same figures on every platform. In doubles; no input, no output.

#include <cstddef>
#include <optional>
#include <vector>

#include "answer_spread.hpp"

namespace eyeline {

// How far the eye flies from the throwing spot before it hovers, in blocks.
inline constexpr double shortestFlight = 11.0;
inline constexpr double longestFlight = 13.0;

// Whether a throw's hover block can lie 11 to 13 blocks from its throwing
// spot at all. When it cannot, no stronghold explains the throw.
bool flightFits(const ObservationRanges& noted);

enum class EstimateKind {
    // The throws pin the stronghold to a bounded region: `at` and
    // `nineInTen` are set.
    located,
    // The throws allow points without bound (one throw alone, sight lines
    // near parallel): nothing to show.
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
};

// The estimate from all the throws given, in any order. Fewer than two
// throws cannot be located.
StrongholdEstimate estimateStronghold(const std::vector<ObservationRanges>& throws);

// The estimate when throws disagree: with every throw if that fits;
// otherwise, from three throws on, with the one throw left out whose
// removal lets the others fit.
struct Reconciled {
    StrongholdEstimate estimate;
    // The index of the throw left out, when exactly one throw's removal lets
    // the others fit.
    std::optional<std::size_t> leftOut;
    // When no point fits every throw: each throw whose removal would let
    // the others fit (several means any of them may be the wrong one);
    // empty when no single removal helps.
    std::vector<std::size_t> suspects;
};

Reconciled reconcileThrows(const std::vector<ObservationRanges>& throws);

}  // namespace eyeline

#endif
