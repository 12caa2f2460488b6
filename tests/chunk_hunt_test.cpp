// The hunt's answer as chunks: the lattice, the answers to throws where
// one slipped, the block to dig at by version, and hunts in simulated
// worlds that guard its promises: no wrong chunk pinned, always a next
// spot, and the eyes it takes.

#include "chunk_hunt.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "chunk_players.hpp"
#include "stronghold_prior.hpp"

namespace {

using eyeline::Chunk;
using eyeline::ChunkVerdict;
using eyeline::GameVersion;
using eyeline::NotedThrow;
using eyeline::PlanePoint;

TEST(ChunkLattice, BlocksAndChunks) {
    struct Case {
        Chunk chunk;
        bool corner;
        PlanePoint target;
    };
    const Case cases[] = {
        {{0, 0}, false, {8.0, 8.0}},         {{0, 0}, true, {0.0, 0.0}},
        {{-1, -1}, false, {-8.0, -8.0}},     {{-1, -1}, true, {-16.0, -16.0}},
        {{26, -27}, false, {424.0, -424.0}}, {{26, -27}, true, {416.0, -432.0}},
    };
    for (const Case& c : cases) {
        const PlanePoint t = eyeline::targetOf(c.chunk, c.corner);
        EXPECT_EQ(t.x, c.target.x);
        EXPECT_EQ(t.z, c.target.z);
        // The target lies in its own chunk, and so does the block's far edge.
        EXPECT_EQ(eyeline::chunkHolding(t.x, t.z), c.chunk);
        EXPECT_EQ(eyeline::chunkHolding(t.x + 7.9, t.z + 7.9), c.chunk);
    }
    EXPECT_EQ(eyeline::chunkHolding(-0.5, 15.99), (Chunk{-1, 0}));
    EXPECT_EQ(eyeline::chunkHolding(-16.0, 16.0), (Chunk{-1, 1}));
    EXPECT_EQ(eyeline::chunkHolding(-16.01, -17.0), (Chunk{-2, -2}));
}

NotedThrow facing(const char* x, const char* z, const char* yaw) {
    return simulated::notedFacing({x, z, yaw}, eyeline::quickAim);
}

// Three facings toward a stronghold at (428, -427), one of them typed
// wrong: three throws cannot tell which, so the answer pins nothing, lists
// the slipped throw among those that may be wrong, and says where to throw
// next.
TEST(ChunkHunt, ThreeThrowsThatCannotTellWhichSlippedPinNothing) {
    // (428, -427) lies nearer the centre than the first ring: a world placed
    // otherwise.
    eyeline::ChunkOptions anywhere;
    anywhere.prior = eyeline::PriorShape::bounded;
    struct Case {
        const char* name;
        std::vector<NotedThrow> throws;
        std::size_t slipped;
    };
    const Case cases[] = {
        {"the first spot's z sign lost",
         {facing("777.784", "-807.596", "164.4"), facing("348.826", "387.403", "-174.9"),
          facing("273.641", "-434.781", "-87.0")},
         0},
        {"the first facing's sign lost",
         {facing("777.784", "807.596", "-164.4"), facing("348.826", "387.403", "-174.9"),
          facing("273.641", "-434.781", "-87.0")},
         0},
        {"the third facing's sign lost",
         {facing("-547.207", "-1167.854", "-104.1"), facing("-533.685", "-1316.358", "-97.5"),
          facing("594.945", "-1610.723", "55.6")},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eyeline::ChunkHunt answer = eyeline::chunkHunt(c.throws, anywhere);
        EXPECT_EQ(answer.verdict, ChunkVerdict::oneOfThese);
        EXPECT_FALSE(answer.suspect.has_value());
        EXPECT_GE(answer.suspects.size(), 2U);
        EXPECT_NE(std::find(answer.suspects.begin(), answer.suspects.end(), c.slipped),
                  answer.suspects.end());
        EXPECT_TRUE(answer.next.has_value());
    }
    // Typed right, the same throws put the stronghold's chunk on top.
    const eyeline::ChunkHunt honest = eyeline::chunkHunt(
        {facing("777.784", "807.596", "164.4"), facing("348.826", "387.403", "-174.9"),
         facing("273.641", "-434.781", "-87.0")},
        anywhere);
    EXPECT_EQ(honest.verdict, ChunkVerdict::notYet);
    ASSERT_FALSE(honest.top.empty());
    EXPECT_EQ(honest.top.front().chunk, (Chunk{26, -27}));
    EXPECT_TRUE(honest.suspects.empty());
}

// The prior from the game's placement, at points where its rings and the
// eye leading to the nearest stronghold say plainly what it must be.
TEST(StrongholdPrior, WeighsTheRingsAndTheNearest) {
    using eyeline::PriorShape;
    using eyeline::StrongholdPrior;
    // One throw from (2048, 0), in the first ring's middle.
    const StrongholdPrior prior(PriorShape::rings, {2048.0, 0.0}, {{2048.0, 0.0}});
    struct Case {
        const char* name;
        PlanePoint at;
        bool weighed;
    };
    const Case cases[] = {
        {"in the first ring, near the spot", {2048.0, 300.0}, true},
        {"in the second ring, near the spot's side", {4600.0, 0.0}, false},
        {"between the rings", {3600.0, 0.0}, false},
        {"nearer the centre than the first ring", {900.0, 0.0}, false},
        // Its ring-mates stand 120 degrees on: one lies near the spot.
        {"in the first ring, a third of a turn on", {-1024.0, 1773.6}, false},
        {"beyond the prior's reach", {2048.0 + 7000.0, 0.0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(prior.at(c.at) > 0.0, c.weighed) << prior.at(c.at);
    }
    // Nearer the spot, fewer strongholds can be nearer still: 20 degrees
    // round the ring none of the others can, 60 degrees round the one at
    // -60 degrees may.
    EXPECT_GT(prior.at({1924.5, 700.5}), prior.at({1024.0, 1773.6}));
    EXPECT_GT(prior.at({1024.0, 1773.6}), 0.0);
    // One stronghold is the nearest to a spot: the density comes to about
    // 1 over the plane, as the prior's total says; with spots apart, at
    // most the chance that they share their nearest.
    struct Spots {
        const char* name;
        std::vector<PlanePoint> spots;
        double least;
        double most;
    };
    const Spots spotCases[] = {
        {"one spot", {{1500.0, -700.0}}, 0.95, 1.05},
        {"one spot between rings", {{3000.0, 2500.0}}, 0.95, 1.05},
        {"three spots apart", {{1500.0, -700.0}, {1200.0, -400.0}, {1900.0, -1100.0}}, 0.8, 1.0},
    };
    for (const Spots& c : spotCases) {
        SCOPED_TRACE(c.name);
        const StrongholdPrior spread(PriorShape::rings, c.spots.front(), c.spots);
        double sum = 0.0;
        constexpr double cell = 32.0;
        for (double x = -9000.0; x < 9000.0; x += cell) {
            for (double z = -9000.0; z < 9000.0; z += cell) {
                sum += spread.at({x + cell / 2.0, z + cell / 2.0}) * cell * cell;
            }
        }
        std::printf("%s: %.4f\n", c.name, sum);
        EXPECT_GE(sum, c.least);
        EXPECT_LE(sum, c.most);
        EXPECT_EQ(spread.total(), 1.0);
    }
}

// Whichever order the throws come in, the chunks and their chances are the
// same: the nearest stronghold is judged from every throw's spot alike.
TEST(ChunkHunt, TheOrderOfTheThrowsChangesNoChance) {
    struct Case {
        const char* name;
        chunks::Player player;
        std::size_t throwCount;
        std::uint64_t seed;
    };
    chunks::Player facings;
    facings.errors = chunks::Errors::normal;
    chunks::Player typed;
    typed.errors = chunks::Errors::recordedTyped;
    const Case cases[] = {
        {"two facings", facings, 2, 31},
        {"three facings", facings, 3, 32},
        {"four hover blocks", chunks::Player{}, 4, 33},
        {"four recorded facings", typed, 4, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same worlds every run
        std::mt19937_64 engine(c.seed);
        chunks::RingWorld world(engine, false, 300.0, 2000.0);
        std::vector<NotedThrow> throws;
        simulated::Point at = world.firstSpot();
        for (std::size_t i = 0; i < c.throwCount; ++i) {
            throws.push_back(chunks::throwOf(world, at, c.player, false));
            at = world.near({at.x + 200.0 * static_cast<double>(i + 1), at.z - 150.0}, 20.0);
        }
        const eyeline::ChunkHunt first = eyeline::chunkHunt(throws, {});
        ASSERT_FALSE(first.top.empty());
        std::vector<std::size_t> order(throws.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        while (std::next_permutation(order.begin(), order.end())) {
            std::vector<NotedThrow> permuted;
            for (const std::size_t i : order) {
                permuted.push_back(throws[i]);
            }
            const eyeline::ChunkHunt other = eyeline::chunkHunt(permuted, {});
            ASSERT_EQ(other.top.size(), first.top.size());
            for (std::size_t i = 0; i < first.top.size(); ++i) {
                EXPECT_EQ(other.top[i].chunk, first.top[i].chunk);
                EXPECT_NEAR(other.top[i].chance, first.top[i].chance, 1e-12);
            }
            EXPECT_NEAR(other.elsewhere, first.elsewhere, 1e-12);
        }
    }
}

TEST(ChunkHunt, TwoThrowsNeverPin) {
    const eyeline::ChunkHunt answer = eyeline::chunkHunt(
        {facing("777.784", "807.596", "164.4"), facing("273.641", "-434.781", "-87.0")}, {});
    EXPECT_EQ(answer.verdict, ChunkVerdict::notYet);
    EXPECT_TRUE(answer.next.has_value());
    EXPECT_TRUE(answer.slipChances.empty());
}

// An honest hunt followed to its pin in a world of each version: the block
// to dig at is the pinned chunk's target for the version set, or when not
// sure, the one of its two that the throws favour: the world's own.
TEST(ChunkHunt, TheDigBlockIsTheVersionsTarget) {
    struct Case {
        bool worldCorner;
        GameVersion setting;
    };
    const Case cases[] = {{true, GameVersion::from119},
                          {false, GameVersion::before119},
                          {true, GameVersion::notSure},
                          {false, GameVersion::notSure}};
    std::uint64_t seed = 2026121320;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.setting));
        // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same world every run
        std::mt19937_64 engine(++seed);
        chunks::RingWorld world(engine, c.worldCorner, 300.0, 1000.0);
        chunks::Player player;
        player.errors = chunks::Errors::normal;
        player.aim = eyeline::steadyAim;
        player.claimed = eyeline::steadyAim;
        eyeline::ChunkOptions options;
        options.version = c.setting;
        std::vector<NotedThrow> throws;
        simulated::Point at = world.firstSpot();
        eyeline::ChunkHunt answer;
        while (throws.size() < 8) {
            throws.push_back(chunks::throwOf(world, at, player, false));
            answer = eyeline::chunkHunt(throws, options);
            if (answer.verdict == ChunkVerdict::pinned) {
                break;
            }
            at = world.near(*answer.next, 3.0);
        }
        ASSERT_EQ(answer.verdict, ChunkVerdict::pinned);
        ASSERT_TRUE(answer.dig.has_value());
        const Chunk pinned = answer.top.front().chunk;
        EXPECT_EQ(pinned, world.sought());
        const PlanePoint target = eyeline::targetOf(pinned, c.worldCorner);
        EXPECT_EQ(answer.dig->x, target.x);
        EXPECT_EQ(answer.dig->z, target.z);
        EXPECT_FALSE(answer.next.has_value());
    }
}

// Hunts in simulated worlds, each row with its own fixed seed: at most the
// share of pinned chunks that hold no stronghold that the row allows (none
// for honest players; for real-play errors, twice the aim, which the
// figures program measures on many more worlds), every answer short of a
// pin with a next spot, and no more eyes than the answer took when these
// were written, with a margin for the few worlds played.
struct Row {
    const char* name;
    chunks::Player player;
    int worlds;
    double mostEyes;  // 0: not judged
    double mostWrong = 0.0;
    eyeline::ChunkOptions options = {};
    bool worldCorner = true;
    chunks::Band band = {300.0, 2000.0};
    double leastWithinFive = 0.0;  // the share pinned within five eyes
};

chunks::Player facingPlayer(double aim, double claimed) {
    chunks::Player p;
    p.errors = chunks::Errors::normal;
    p.aim = aim;
    p.claimed = claimed;
    return p;
}

chunks::Player slipped(chunks::Player p, chunks::Slip slip, std::size_t throwIndex) {
    p.slip = std::move(slip);
    p.slipped = throwIndex;
    return p;
}

chunks::Player recorded(chunks::Errors errors) {
    chunks::Player p;
    p.errors = errors;
    return p;
}

void play(const Row* rows, std::size_t count, std::uint64_t seed) {
    for (std::size_t i = 0; i < count; ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        const chunks::Tally t = chunks::hunts(seed + i, simulated::worldsToPlay(r.worlds), r.player,
                                              r.options, r.band, r.worldCorner);
        t.report(r.name);
        if (simulated::quickSimulations()) {
            continue;
        }
        EXPECT_LE(t.wrong, r.mostWrong * t.hunts);
        EXPECT_EQ(t.unadvised, 0);
        if (r.mostEyes > 0.0) {
            EXPECT_LE(t.meanEyes(), r.mostEyes);
        }
        EXPECT_GE(t.withinFive, r.leastWithinFive * t.hunts);
    }
    if (simulated::quickSimulations()) {
        GTEST_SKIP() << simulated::quickNote;
    }
}

TEST(ChunkHunts, HonestPlayersPinTheRightChunk) {
    chunks::Player asBlocks;
    asBlocks.spotsAsBlocks = true;
    const Row rows[] = {
        // 4.6 before a pin needed the same top chunk without any one throw,
        // rather than the others close by: 5.0 since.
        {"hover blocks", chunks::Player{}, 40, 5.05},
        // Played in its own band since 2.0 (it had played 300 to 2,000
        // blocks, where 85% pinned within five): 60% of 20 there.
        {"hover blocks, 2,000 to 3,000 blocks out",
         chunks::Player{},
         20,
         0.0,
         0.0,
         {},
         true,
         {2000.0, 3000.0},
         0.55},
        {"hover blocks, spots as blocks", asBlocks, 15, 0.0},
        {"facings at 0.3", facingPlayer(0.3, 0.3), 60, 4.0},
        {"facings at 0.1, steady", facingPlayer(0.1, 0.1), 60, 3.5},
    };
    play(rows, std::size(rows), 2026121330);
}

TEST(ChunkHunts, RealPlayErrorsAndSlipsRarelyPinWrong) {
    chunks::Player offEye = facingPlayer(0.3, 0.3);
    offEye.offEye = true;
    offEye.slipped = 2;
    chunks::Player dropped = slipped(chunks::Player{}, chunks::decimalsDropped, 0);
    dropped.everyThrow = true;
    const Row rows[] = {
        {"recorded errors, pasted", recorded(chunks::Errors::recordedPasted), 200, 0.0, 0.01},
        {"recorded errors, typed", recorded(chunks::Errors::recordedTyped), 100, 0.0, 0.01},
        {"third facing's sign lost", slipped(facingPlayer(0.3, 0.3), chunks::signLost(2), 2), 40,
         0.0},
        {"second hover spot's x sign lost", slipped(chunks::Player{}, chunks::signLost(0), 1), 15,
         0.0},
        {"fourth facing's x and z swapped", slipped(facingPlayer(0.3, 0.3), chunks::swapped, 3), 30,
         0.0},
        {"third facing read off the eye", offEye, 40, 0.0},
        {"decimals of negative spots dropped, hover", dropped, 15, 0.0},
        {"a quick aim claimed steady", facingPlayer(0.3, 0.1), 40, 0.0},
    };
    play(rows, std::size(rows), 2026121340);
}

// A player who never sets the version is never led to a wrong chunk,
// whichever version the world is.
TEST(ChunkHunts, TheDefaultVersionFitsEitherWorld) {
    const Row rows[] = {
        {"world before 1.19", facingPlayer(0.1, 0.1), 40, 0.0, 0.0, {}, false},
        {"world from 1.19", facingPlayer(0.1, 0.1), 40, 0.0, 0.0, {}, true},
    };
    play(rows, std::size(rows), 2026121350);
}

}  // namespace
