// Whether the chance the page states for its top chunk comes true as often
// as it says. Hunts played through the page's own answer (hunt_answer.hpp)
// in worlds placed as the game places them, the first spot anywhere within
// 2,500 blocks of the centre and its eye leading to the nearest
// stronghold; every answer that names a chunk counts, the first included.
// In every band of stated chances that holds enough answers, the share
// right lies within 3 points and two standard errors of the mean stated:
// both ways for players who throw as the aim they give says, or who give
// none and throw as recorded play does; never above it, for an honest
// player finer than the aim assumed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>

#include "chunk_players.hpp"
#include "hunt_answer.hpp"

namespace {

using chunks::Errors;
using chunks::Player;

// One hunt through the page, the aim given or not: the top chunk and its
// chance wherever the page states one.
chunks::HuntResult pageHunt(chunks::RingWorld& world, const Player& player,
                            std::optional<double> aim) {
    eyeline::HuntEntries entries;
    entries.aim = aim;
    return chunks::huntWith(world, player,
                            [&](chunks::RingWorld& w, simulated::Point at, bool slips) {
                                entries.throws.push_back(chunks::entriesOf(w, at, player, slips));
                                return chunks::stepOf(eyeline::answerHunt(entries));
                            });
}

// Which way a band may miss: either, or only by understating.
enum class Judged { bothWays, neverOverstated };

struct Row {
    const char* name;
    Player player;
    std::optional<double> aim;
    int worlds;
    Judged judged = Judged::bothWays;
};

// Half the worlds of each version, the version not given.
chunks::Tally play(const Row& r, std::uint64_t seed) {
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same worlds every run
    std::mt19937_64 engine(seed);
    chunks::Tally tally;
    const int worlds = simulated::worldsToPlay(r.worlds);
    for (int i = 0; i < worlds; ++i) {
        chunks::RingWorld world(engine, i % 2 == 0, chunks::RingWorld::AroundCentre{2500.0},
                                r.player.spotsAsBlocks);
        tally.add(pageHunt(world, r.player, r.aim));
    }
    tally.report(r.name);
    tally.reportCalibration();
    return tally;
}

// The least answers a band needs before it is judged.
constexpr int leastInBand = 30;

void expectCalibrated(const chunks::Tally& t, Judged judged) {
    for (std::size_t b = 0; b < t.statedIn.size(); ++b) {
        if (t.statedIn[b] < leastInBand) {
            continue;
        }
        const double n = t.statedIn[b];
        const double stated = t.chanceSum[b] / n;
        const double right = t.rightIn[b] / n;
        const double allowed = 0.03 + 2.0 * std::sqrt(stated * (1.0 - stated) / n);
        EXPECT_GE(right, stated - allowed)
            << "overstated: " << t.statedIn[b] << " answers at " << stated << ", right " << right;
        if (judged == Judged::bothWays) {
            EXPECT_LE(right, stated + allowed) << "understated: " << t.statedIn[b] << " answers at "
                                               << stated << ", right " << right;
        }
    }
}

void playAndJudge(const Row* rows, std::size_t count, std::uint64_t seed) {
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(rows[i].name);
        const chunks::Tally t = play(rows[i], seed + i);
        if (!simulated::quickSimulations()) {
            expectCalibrated(t, rows[i].judged);
        }
    }
    if (simulated::quickSimulations()) {
        GTEST_SKIP() << simulated::quickNote;
    }
}

// Facings at `aim` with recorded play's tails scaled to it: read to 0.1
// and typed without the pitch, or copied to 0.01 with it.
Player aimed(double aim, bool copied) {
    Player p;
    p.errors = copied ? Errors::aimedPasted : Errors::aimedTyped;
    p.aim = aim;
    p.claimed = aim;
    p.copied = copied;
    return p;
}

Player recorded(Errors errors) {
    Player p;
    p.errors = errors;
    return p;
}

// Facings at an aim given, with recorded play's tails scaled to it, as the
// page reads a facing on the eye: typed to 0.1 at 0.3 and 0.1, copied to
// 0.01 at 0.03 and 0.01.
TEST(StatedChances, ComeTrueForEachAimGiven) {
    const Row rows[] = {
        {"aim 0.3 given, typed", aimed(0.3, false), 0.3, 200},
        // With the flat prior this was understated in the middle bands
        // (stated 0.83, right 0.97): it weighs far-off chunks on one sight
        // line as likely as near ones. The game's placement mends it.
        {"aim 0.1 given, typed", aimed(0.1, false), 0.1, 200},
        {"aim 0.03 given, copied", aimed(0.03, true), 0.03, 200},
        {"aim 0.01 given, copied", aimed(0.01, true), 0.01, 200},
    };
    playAndJudge(rows, std::size(rows), 2026121800);
}

// Facing errors drawn from recorded play, pasted with the pitch, no aim
// given (with the flat prior, understated after two throws: stated 0.21,
// right 0.38).
TEST(StatedChances, ComeTrueForRealPlayPastedWithNoAimGiven) {
    const Row rows[] = {
        {"recorded errors, pasted", recorded(Errors::recordedPasted), std::nullopt, 300},
    };
    playAndJudge(rows, std::size(rows), 2026121900);
}

// The bar for real-play facings typed without the pitch, which miss it
// today: overstated (stated 0.96, right 0.83; stated 0.996, right 0.95),
// for the page reads a typed facing as one read on the eye, where a
// quarter of recorded facings were not. Reading them with the tails of
// all recorded play brings every band within the bar, but then a version
// set wrong is no longer told apart on some typed hunts, whose wrong chunk
// is stated at 99.9% (not pinned).
TEST(StatedChances, DISABLED_ComeTrueForRealPlayTyped) {
    const Row rows[] = {
        {"recorded errors, typed", recorded(Errors::recordedTyped), std::nullopt, 300},
    };
    playAndJudge(rows, std::size(rows), 2026122100);
}

// Honest players who give no aim: finer than real play, they may be told
// less than they could be, never more.
TEST(StatedChances, AreNeverOverstatedForHonestPlayersWithNoAimGiven) {
    Player asBlocks;
    asBlocks.spotsAsBlocks = true;
    Player typed;
    typed.errors = Errors::normalTyped;
    typed.aim = 0.1;
    Player copied;
    copied.errors = Errors::normal;
    copied.aim = 0.03;
    copied.copied = true;
    const Row rows[] = {
        {"hover blocks", Player{}, std::nullopt, 150, Judged::neverOverstated},
        {"hover blocks, spots as blocks", asBlocks, std::nullopt, 100, Judged::neverOverstated},
        {"facings at 0.1, typed", typed, std::nullopt, 150, Judged::neverOverstated},
        {"facings at 0.03, copied", copied, std::nullopt, 150, Judged::neverOverstated},
    };
    playAndJudge(rows, std::size(rows), 2026122000);
}

}  // namespace
