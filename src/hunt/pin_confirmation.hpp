#ifndef EYELINE_PIN_CONFIRMATION_HPP
#define EYELINE_PIN_CONFIRMATION_HPP

// Whether a player can dig where the estimate points: the stronghold
// pinned to a chunk, and that confirmed. One throw that crosses the sight
// lines of the others fits wherever it crosses them, slipped or not; so a
// pin must rest on at least two throws that cross there independently:
// leaving out any one throw, the others still place the stronghold close
// by, and their own 9-in-10 distance holds the pinned point. No input, no
// output.

#include <cstddef>
#include <optional>
#include <vector>

#include "stronghold_estimate.hpp"

namespace eyeline {

// At this 9-in-10 distance or less the stronghold is pinned to a chunk: no
// more throws are needed, once the pin is confirmed.
inline constexpr double chunkSpread = 16.0;

// Leaving out any one throw, the others must place the stronghold within
// this 9-in-10 distance to confirm a pin: a wider circle would hold a pin
// wherever a slipped throw put it.
inline constexpr double confirmSpread = 48.0;

// Below this share of the weight where every throw is as noted, the
// throws do not quite fit together: each fits only if another slipped, as
// when decimals were dropped. Such throws pin nothing.
inline constexpr double leastFitShare = 0.5;

enum class PinVerdict {
    // Not located, or its 9-in-10 distance over chunkSpread.
    notClose,
    // Within chunkSpread, and confirmed: dig there.
    pinned,
    // Within chunkSpread, but some throw's sight line is all that puts it
    // there.
    unconfirmed,
    // Within chunkSpread, but the throws do not quite fit together.
    looseFit,
};

struct PinDecision {
    PinVerdict verdict = PinVerdict::notClose;
    // When unconfirmed: the throw without which the others confirm least,
    // and what the others give.
    std::optional<std::size_t> unconfirmedBy;
    StrongholdEstimate others;
};

// Decides on the estimate that `throws` give, all of which it used.
PinDecision decidePin(const std::vector<NotedThrow>& throws, const StrongholdEstimate& estimate);

}  // namespace eyeline

#endif
