#ifndef EYELINE_HUNT_CHUNK_HUNT_HPP
#define EYELINE_HUNT_CHUNK_HUNT_HPP

// The hunt's answer as chunks: which chunk most likely holds the
// stronghold and how likely, the next few, whether a player can dig there,
// which throw looks wrong, and where to throw next. No input, no output;
// the same throws give the same bits on every platform.

#include <cstddef>
#include <optional>
#include <vector>

#include "chunk_lattice.hpp"
#include "next_throw.hpp"
#include "noted_throw.hpp"
#include "stronghold_prior.hpp"

namespace eyeline {

// What a player who never sets the version gets: whichever version the
// world is, it cannot name a chunk by the other's block.
inline constexpr GameVersion defaultVersion = GameVersion::notSure;

// The top chunk's chance at which the hunt is pinned, once confirmed; and
// with three throws, where leaving one out leaves a pair, which two errors
// in the tail can lead astray together. In simulated hunts with errors as
// recorded play makes them, 0.99 with three throws pinned a wrong chunk in
// 1.3% (4 of 300), this in 0.3%; with the nearer spot after a facing, which
// came later, 0.1% of 1,000 either way, for 0.24 more eyes on honest
// facings at 0.3 (3.70 against 3.46).
inline constexpr double defaultPinChance = 0.99;
inline constexpr double threeThrowPinChance = 0.999;

// How many chunks the answer lists.
inline constexpr std::size_t listedChunks = 5;

struct ChunkOptions {
    GameVersion version = defaultVersion;
    PriorShape prior = PriorShape::rings;
    double pinChance = defaultPinChance;
    double pinChanceOfThree = threeThrowPinChance;
};

struct ChunkChance {
    Chunk chunk;
    double chance;
};

enum class ChunkVerdict {
    // No chunk holds pinChance yet, or fewer than three throws.
    notYet,
    // The top chunk holds pinChance, and leaving out any one throw the
    // others still put it on top: dig at `dig`.
    pinned,
    // The top chunk holds pinChance, but without throw `suspect` the others
    // put another on top: only that throw's line puts it there.
    unconfirmed,
    // The throws disagree and cannot tell which one is wrong: one of
    // `suspects` is. The chances in `top` then rest on one explanation of
    // several, which no other throw confirms: not for stating.
    oneOfThese,
};

struct ChunkHunt {
    // The most likely chunks, most likely first: at most listedChunks.
    std::vector<ChunkChance> top;
    // The chance that the stronghold is in none of the chunks weighed
    // one by one: where at most one throw fits.
    double elsewhere = 1.0;
    // The top chunk's target block: for the version chosen, or when not
    // sure, the one of its two that the throws favour.
    std::optional<PlanePoint> dig;
    ChunkVerdict verdict = ChunkVerdict::notYet;
    // The throw named as wrong: more likely a slip than not, with at least
    // three others that place the stronghold without it, or the one that
    // alone puts an unconfirmed chunk on top.
    std::optional<std::size_t> suspect;
    // Further throws named with `suspect`, in order: with those before left
    // out, each is more likely a slip than not and the others place the
    // stronghold without it. The chunks, the dig and the region are then
    // what the rest give alone, with no pin; the next spot is the whole
    // hunt's.
    std::vector<std::size_t> namedWith;
    // When the throws cannot tell: each throw that may be the wrong one.
    std::vector<std::size_t> suspects;
    // From three throws on, each throw's chance of being a slip.
    std::vector<double> slipChances;
    // Where to throw next, unless pinned.
    std::optional<PlanePoint> next;
    // The posterior as one region: its mean, the distance that holds 9 in
    // 10 of it and its long axis; none where the throws do not bound it.
    std::optional<RegionSummary> whole;
    // Where a version is set but the throws fit the other's target blocks
    // far better: that version. The answer is then as when not sure.
    std::optional<GameVersion> betterVersion;
    // Where the facings are off by more than the finest aim claimed
    // allows: the coarser aim they fit, which the answer takes instead.
    std::optional<double> fittedAim;
    // Where the rings are asked for but the throws fit a world placed
    // otherwise far better: the answer is then as with the flat prior.
    bool placedOtherwise = false;
};

// From one throw on, in the order thrown: the last is where the player
// stands. With a version set, a pin stands only where weighing both blocks
// of each chunk pins the same chunk too.
ChunkHunt chunkHunt(const std::vector<NotedThrow>& throws, const ChunkOptions& given);

}  // namespace eyeline

#endif
