// The hunt as chunks by the number of throws: 2, 5, 10 and 20, noted by
// hover block and by facing, in one fixed world, in each version setting;
// and the page's whole answer to its entries, as typed, or copied with an
// aim claimed, in a world placed in rings, whose prior weighs every
// candidate by the strongholds that may lie nearer.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "chunk_hunt.hpp"
#include "chunk_players.hpp"
#include "hunt_answer.hpp"
#include "noted_throw.hpp"
#include "simulated_world.hpp"

namespace {

using eyeline::NotedThrow;

// Throws at a stronghold from spots 300 to 2,000 blocks out and around it,
// the same every run.
std::vector<NotedThrow> throwsOf(int count, bool byFacing, bool typed = false) {
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same throws every run
    std::mt19937_64 engine(20261213);
    simulated::World world(engine, false);
    std::vector<NotedThrow> throws;
    for (int i = 0; i < count; ++i) {
        const simulated::Point spot = world.near({world.stronghold().x, world.stronghold().z},
                                                 i == 0 ? 2000.0 : 2000.0 / (i + 1));
        throws.push_back(byFacing ? world.facingFrom(spot, eyeline::quickAim)
                                  : NotedThrow(world.throwFrom(spot)));
        if (typed) {
            throws.back().facing->pitchNoted = false;
        }
    }
    return throws;
}

void chunkHunt(benchmark::State& state, bool byFacing, eyeline::GameVersion version,
               bool typed = false) {
    const std::vector<NotedThrow> throws =
        throwsOf(static_cast<int>(state.range(0)), byFacing, typed);
    eyeline::ChunkOptions options;
    options.version = version;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eyeline::chunkHunt(throws, options));
    }
}

// The page's answer to facings typed without their pitch, the costliest
// kind: the text read, the chunks weighed, every sentence written.
void PageAnswerByTypedFacing(benchmark::State& state) {
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same throws every run
    std::mt19937_64 engine(20261213);
    simulated::World world(engine, false);
    eyeline::HuntEntries entries;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        const simulated::Point spot = world.near({world.stronghold().x, world.stronghold().z},
                                                 i == 0 ? 2000.0 : 2000.0 / (i + 1));
        const simulated::FacingTexts texts = world.facingTextsFrom(spot, eyeline::quickAim);
        eyeline::ThrowEntries t;
        t.byFacing = true;
        t.fields[0] = texts[0];
        t.fields[1] = texts[1];
        t.facing = texts[2];
        entries.throws.push_back(t);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(eyeline::answerHunt(entries));
    }
}

// The page's answer in a world placed as the game places strongholds, the
// player standing 300 to 2,000 blocks from the one the eyes lead to:
// range(0) facings, typed without their pitch by a player who gives no
// aim, or (range(1) = 1) copied to 0.01 degree with an aim of 0.01
// claimed.
void PageAnswerInRingWorld(benchmark::State& state) {
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same throws every run
    std::mt19937_64 engine(20261214);
    chunks::RingWorld world(engine, false, 300.0, 2000.0);
    chunks::Player player;
    player.errors = chunks::Errors::normal;
    const bool copied = state.range(1) == 1;
    player.aim = copied ? 0.01 : eyeline::quickAim;
    player.claimed = player.aim;
    player.copied = copied;
    eyeline::HuntEntries entries;
    entries.aim = copied ? std::optional<double>(0.01) : std::nullopt;
    simulated::Point at = world.firstSpot();
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        entries.throws.push_back(chunks::entriesOf(world, at, player, false));
        at = world.near({at.x + 300.0, at.z - 200.0}, 30.0);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(eyeline::answerHunt(entries));
    }
}

void ChunkHuntByHoverBlock(benchmark::State& state) {
    chunkHunt(state, false, eyeline::defaultVersion);
}
void ChunkHuntByFacing(benchmark::State& state) { chunkHunt(state, true, eyeline::defaultVersion); }
// Typed without the pitch: wider tails, so wider wedges and more chunks.
void ChunkHuntByTypedFacing(benchmark::State& state) {
    chunkHunt(state, true, eyeline::defaultVersion, true);
}
void ChunkHuntByFacingOneVersion(benchmark::State& state) {
    chunkHunt(state, true, eyeline::GameVersion::from119);
}

BENCHMARK(ChunkHuntByHoverBlock)->Arg(2)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(ChunkHuntByFacing)->Arg(2)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(ChunkHuntByTypedFacing)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(ChunkHuntByFacingOneVersion)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(PageAnswerByTypedFacing)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(PageAnswerInRingWorld)
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Args({10, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
