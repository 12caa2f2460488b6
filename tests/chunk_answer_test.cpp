// Hunts played through the page's own answer (hunt_answer.hpp), with the
// version never set: each throw typed into its fields as text, the next
// spot and the pin read back from what the page shows. Strongholds placed
// in rings as the game places them, in worlds of either version; players
// honest, with facing errors as recorded play makes them, or with one throw
// typed wrong. They guard what a player is promised: no wrong chunk pinned,
// always a way forward, the eyes it takes, and a stated chance that means
// what it says.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "chunk_players.hpp"
#include "hunt_answer.hpp"

namespace {

using chunks::Errors;
using chunks::Player;
using eyeline::GameVersion;

// One hunt through the page: the answer to all the entries so far after
// each throw. The chance counts as stated only where the page states it.
chunks::HuntResult pageHunt(chunks::RingWorld& world, const Player& player, GameVersion version,
                            bool anywhere) {
    eyeline::HuntEntries entries;
    entries.version = version;
    entries.anywhere = anywhere;
    if (player.claimed < eyeline::quickAim) {
        entries.aim = player.claimed;
    }
    return chunks::huntWith(
        world, player, [&](chunks::RingWorld& w, simulated::Point at, bool slips) {
            entries.throws.push_back(chunks::entriesOf(w, at, player, slips));
            const eyeline::HuntAnswer a = eyeline::answerHunt(entries);
            chunks::Step step = chunks::stepOf(a);
            step.named =
                a.leftOut == player.slipped ||
                std::find(a.suspects.begin(), a.suspects.end(), player.slipped) != a.suspects.end();
            return step;
        });
}

// `ringShift` chunks moves the world's rings outward: a world placed
// otherwise than the prior says, for `anywhere` to say so or not.
chunks::Tally pageHunts(std::uint64_t seed, int worlds, const Player& player, bool corner,
                        chunks::Band band, GameVersion version, double ringShift = 0.0,
                        bool anywhere = false) {
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same worlds every run
    std::mt19937_64 engine(seed);
    chunks::Tally tally;
    for (int i = 0; i < worlds; ++i) {
        chunks::RingWorld world(engine, corner, band.nearest, band.farthest, player.spotsAsBlocks,
                                ringShift);
        tally.add(pageHunt(world, player, version, anywhere));
    }
    return tally;
}

Player facings(double aim, bool steady = false) {
    Player p;
    p.errors = Errors::normal;
    p.aim = aim;
    p.claimed = steady ? eyeline::steadyAim : eyeline::quickAim;
    return p;
}

// Facings copied to 0.01 with the pitch, at a true aim of `aim` degrees,
// `claimed` claimed.
Player copiedFacings(double aim, double claimed) {
    Player p = facings(aim);
    p.copied = true;
    p.claimed = claimed;
    return p;
}

Player slipped(Player p, chunks::Slip slip, std::size_t throwIndex) {
    p.slip = std::move(slip);
    p.slipped = throwIndex;
    return p;
}

Player recorded(Errors errors) {
    Player p;
    p.errors = errors;
    return p;
}

// A row of hunts: half the worlds of each version, or all of the version
// set.
struct Row {
    const char* name;
    Player player;
    int worlds;
    double mostWrong;       // the share of pins on a chunk with no stronghold
    double mostEyes = 0.0;  // 0: not judged
    double leastWithinFive = 0.0;
    chunks::Band band = {300.0, 2000.0};
    GameVersion version = GameVersion::notSure;
    // Half the worlds of each version, each set to the other one.
    bool versionWrong = false;
    // The world's rings moved outward by so many chunks, and whether the
    // player says the world is placed otherwise (:anywhere).
    double ringShift = 0.0;
    bool anywhere = false;
};

chunks::Tally play(const Row& r, std::uint64_t seed) {
    SCOPED_TRACE(r.name);
    // A version set is the world's own.
    const int worlds = simulated::worldsToPlay(r.worlds);
    const bool set = r.version != GameVersion::notSure;
    const int corners = set ? (r.version == GameVersion::from119 ? worlds : 0) : worlds / 2;
    const GameVersion middles = r.versionWrong ? GameVersion::from119 : r.version;
    chunks::Tally t =
        pageHunts(seed, corners, r.player, true, r.band,
                  r.versionWrong ? GameVersion::before119 : r.version, r.ringShift, r.anywhere);
    t.add(pageHunts(seed + 1000, worlds - corners, r.player, false, r.band, middles, r.ringShift,
                    r.anywhere));
    t.report(r.name);
    t.reportCalibration();
    if (simulated::quickSimulations()) {
        return t;
    }
    EXPECT_LE(t.wrong, r.mostWrong * t.hunts);
    EXPECT_EQ(t.unadvised, 0);
    if (r.mostEyes > 0.0) {
        EXPECT_LE(t.meanEyes(), r.mostEyes);
    }
    EXPECT_GE(t.withinFive, r.leastWithinFive * t.hunts);
    return t;
}

// Of the chunks stated at a chance in a band, the share right falls short
// of the band's mean stated chance by at most 3 points and two standard
// errors, in every band that holds 30 statements or more.
void expectHonestChances(const chunks::Tally& t) {
    for (std::size_t b = 0; b < t.statedIn.size(); ++b) {
        if (t.statedIn[b] < 30) {
            continue;
        }
        const double n = t.statedIn[b];
        const double stated = t.chanceSum[b] / n;
        const double right = t.rightIn[b] / n;
        const double error = std::sqrt(stated * (1.0 - stated) / n);
        EXPECT_GE(right, stated - 0.03 - 2.0 * error)
            << "stated " << stated << " in band " << b << ", right " << right;
    }
}

TEST(PageHunts, HonestPlayersPinTheRightChunk) {
    Player asBlocks;
    asBlocks.spotsAsBlocks = true;
    // The eyes each row took, a little over: with the prior from the
    // game's placement 4.86, 5.57, 3.71, 3.17 and 3.58, 49% of the far
    // hover hunts within five (5.77 for spots as blocks once every sliver
    // of a spot's block is weighed); with the flat prior before it 4.96,
    // 6.00, 3.86, 3.17 and 3.56, 46%.
    const Row rows[] = {
        {"hover blocks", Player{}, 200, 0.0, 4.95},
        {"hover blocks, spots as blocks", asBlocks, 100, 0.0, 5.8},
        {"facings at 0.3", facings(0.3), 200, 0.0, 3.8},
        {"facings at 0.1, steady", facings(0.1, true), 200, 0.0, 3.3},
        {"facings at 0.3, version set",
         facings(0.3),
         200,
         0.0,
         3.6,
         0.0,
         {300.0, 2000.0},
         GameVersion::from119},
        {"hover blocks, 2,000 to 3,000 blocks out", Player{}, 100, 0.0, 0.0, 0.4, {2000.0, 3000.0}},
    };
    chunks::Tally all;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        all.add(play(rows[i], 2026121400 + i));
    }
    if (simulated::quickSimulations()) {
        GTEST_SKIP() << simulated::quickNote;
    }
    expectHonestChances(all);
}

// A version set wrong, half the worlds of each version: the answer weighs
// both blocks of each chunk before it pins, so it pins no chunk that the
// stronghold's own block does not hold.
TEST(PageHunts, AVersionSetWrongRarelyPinsWrong) {
    Player copied = facings(0.03);
    copied.errors = Errors::normal;
    const Row rows[] = {
        {"facings at 0.3, version wrong",
         facings(0.3),
         300,
         1.0 / 300,
         0.0,
         0.0,
         {300.0, 2000.0},
         GameVersion::notSure,
         true},
        {"hover blocks, version wrong",
         Player{},
         300,
         1.0 / 300,
         0.0,
         0.0,
         {300.0, 2000.0},
         GameVersion::notSure,
         true},
        {"copied facings at 0.03, version wrong",
         copied,
         300,
         1.0 / 300,
         0.0,
         0.0,
         {300.0, 2000.0},
         GameVersion::notSure,
         true},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        play(rows[i], 2026121600 + i);
    }
}

// Each aim claimed by players who throw at it, copied or typed: none pins
// a wrong chunk. Real-play errors claimed at 0.03 are off by more than it
// allows: the answer takes a coarser aim and pins wrong at most 2 in 300.
TEST(PageHunts, EachAimClaimedPinsTheRightChunk) {
    Player claimedFine = recorded(Errors::recordedPasted);
    claimedFine.claimed = 0.03;
    const Row rows[] = {
        {"facings at 0.3, aim 0.3 claimed", copiedFacings(0.3, 0.3), 100, 0.0},
        {"facings at 0.1, aim 0.1 claimed", facings(0.1, true), 100, 0.0},
        {"copied facings at 0.03, aim 0.03 claimed", copiedFacings(0.03, 0.03), 150, 0.0},
        {"copied facings at 0.01, aim 0.01 claimed", copiedFacings(0.01, 0.01), 150, 0.0},
        {"recorded errors, pasted, aim 0.03 claimed", claimedFine, 300, 2.0 / 300},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        play(rows[i], 2026121700 + i);
    }
}

TEST(PageHunts, RealPlayErrorsAndSlipsRarelyPinWrong) {
    Player offEye = facings(0.3);
    offEye.offEye = true;
    offEye.slipped = 2;
    Player dropped = slipped(Player{}, chunks::decimalsDropped, 0);
    dropped.everyThrow = true;
    const Row rows[] = {
        {"recorded errors, pasted", recorded(Errors::recordedPasted), 300, 1.0 / 300},
        {"recorded errors, typed", recorded(Errors::recordedTyped), 300, 1.0 / 300},
        {"second facing's sign lost", slipped(facings(0.3), chunks::signLost(2), 1), 150,
         1.0 / 150},
        {"third facing's sign lost", slipped(facings(0.3), chunks::signLost(2), 2), 150, 1.0 / 150},
        {"second hover block's x sign lost", slipped(Player{}, chunks::signLost(2), 1), 150,
         1.0 / 150},
        {"second spot's x sign lost, facings", slipped(facings(0.3), chunks::signLost(0), 1), 150,
         1.0 / 150},
        {"third facing's x and z swapped", slipped(facings(0.3), chunks::swapped, 2), 150,
         1.0 / 150},
        {"second hover throw's digit wrong", slipped(Player{}, chunks::digitWrong, 1), 150,
         1.0 / 150},
        {"third facing's digit wrong", slipped(facings(0.3), chunks::digitWrong, 2), 150,
         1.0 / 150},
        {"decimals dropped", dropped, 150, 1.0 / 150},
        {"third facing read off the eye", offEye, 150, 1.0 / 150},
    };
    chunks::Tally recordedErrors;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const chunks::Tally t = play(rows[i], 2026121500 + i);
        if (i < 2) {
            recordedErrors.add(t);
        }
    }
    if (simulated::quickSimulations()) {
        GTEST_SKIP() << simulated::quickNote;
    }
    expectHonestChances(recordedErrors);
}

// Worlds whose rings lie half a ring's step outward, between the prior's
// rings: with :anywhere the flat prior, as the player says; without it the
// rings' prior, which the throws overrule (a pin needs the throws alone to
// pin the same chunk). Neither pins a wrong chunk more than 1 in 300,
// played in 900 hunts: of three sets of 300 with :anywhere, one pinned 2
// when measured.
TEST(PageHunts, WorldsPlacedOtherwiseRarelyPinWrong) {
    constexpr double halfStep = 96.0;
    Row rows[] = {
        {"recorded errors, pasted, placed otherwise, :anywhere", recorded(Errors::recordedPasted),
         900, 1.0 / 300},
        {"recorded errors, pasted, placed otherwise", recorded(Errors::recordedPasted), 900,
         1.0 / 300},
        {"hover blocks, placed otherwise, :anywhere", Player{}, 200, 0.0},
        {"hover blocks, placed otherwise", Player{}, 200, 0.0},
        {"facings at 0.3, placed otherwise", facings(0.3), 200, 0.0},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        rows[i].ringShift = halfStep;
        rows[i].anywhere = std::string(rows[i].name).find(":anywhere") != std::string::npos;
        play(rows[i], 2026121800 + i);
    }
}

}  // namespace
