/*
 * Decides whether an estimate pins the stronghold. It must be located within chunkSpread and fit
 * well enough; then each throw is left out in turn, newest first, and the rest are re-estimated.
 * The first re-estimate that fails to confirm the pin marks it unconfirmed, naming that throw.
 */
#include "pin_confirmation.hpp"

#include <cmath>

namespace eyeline {

namespace {

// For example, if the others' 9-in-10 distance is 40, a pin 30 blocks away confirms and one 50
// away does not; at a distance of 50, nothing confirms.
bool confirms(const StrongholdEstimate& others, PlanePoint pin) {
    if (others.kind != EstimateKind::located || others.nineInTen > confirmSpread) {
        return false;
    }
    const double dx = others.at.x - pin.x;
    const double dz = others.at.z - pin.z;
    return std::sqrt(dx * dx + dz * dz) <= others.nineInTen;
}

}  // namespace

PinDecision decidePin(const std::vector<NotedThrow>& throws, const StrongholdEstimate& estimate) {
    PinDecision decision;
    if (estimate.kind != EstimateKind::located || estimate.nineInTen > chunkSpread) {
        return decision;
    }
    if (estimate.fitShare < leastFitShare) {
        decision.verdict = PinVerdict::looseFit;
        return decision;
    }
    // Computed once from all throws, so every leave-one-out estimate starts from the same centre.
    const PlanePoint centre = priorCentreOf(throws);
    // Two throws never confirm: either alone places nothing. The newest
    // throw is the likeliest to be all that puts the pin there: tried first.
    for (std::size_t k = throws.size(); k-- > 0;) {
        std::vector<NotedThrow> others = throws;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
        StrongholdEstimate withoutK = estimateStronghold(others, centre);
        if (!confirms(withoutK, estimate.at)) {
            decision.verdict = PinVerdict::unconfirmed;
            decision.unconfirmedBy = k;
            decision.others = std::move(withoutK);
            return decision;
        }
    }
    decision.verdict = PinVerdict::pinned;
    return decision;
}

}  // namespace eyeline
