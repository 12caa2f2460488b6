// Pins a player can dig on: hunts in simulated worlds played through the
// page's own answer, with one throw typed wrong, followed until the page
// says pinned or ten eyes are spent; and the cases where a confident answer
// would be wrong.

#include "pin_confirmation.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "page_play.hpp"
#include "typing_slips.hpp"

namespace {

using eyeline::PinVerdict;
using simulated::FacingTexts;
using simulated::Point;
using simulated::Texts;
using simulated::World;

// How a player types a throw wrong (typing_slips.hpp), in this world.
using Slip = typing_slips::Slip<World>;
Slip signLost(std::size_t entry) { return typing_slips::signLost<World>(entry); }
constexpr auto swapped = &typing_slips::swapped<World>;
constexpr auto digitWrong = &typing_slips::digitWrong<World>;
constexpr auto decimalsDropped = &typing_slips::decimalsDropped<World>;

struct Player {
    double aim;           // 0 notes hover blocks; otherwise facings with this aim
    Slip slip;            // none for an honest player
    std::size_t slipped;  // the throw typed wrong, from 0; every throw for dropped decimals
    bool everyThrow = false;
    // The slipped throw's facing is read with the crosshair off the eye
    // instead, its pitch out of the band.
    bool offEye = false;
};

// A facing read with the crosshair off the hovering eye: recorded play has
// about two in three such readings off by more than a degree, half by more
// than 3.5 degrees; a mixture of the usual aim and one of 5 degrees.
constexpr double strayAim = 5.0;
constexpr double strayShare = 0.65;

// Read off the eye, its pitch pasted with it, outside the band.
constexpr const char* offEyePitch = "-12.0";

eyeline::ThrowEntries offEyeThrow(World& world, Point spot) {
    const bool strays = world.uniform(0, 1) < strayShare;
    return simulated::facingEntries(
        world.facingTextsFrom(spot, strays ? strayAim : eyeline::quickAim), offEyePitch);
}

eyeline::ThrowEntries throwOf(World& world, Point spot, const Player& player, bool slips) {
    if (slips && player.offEye) {
        return offEyeThrow(world, spot);
    }
    std::vector<std::string> entries;
    if (player.aim > 0.0) {
        const FacingTexts t = world.facingTextsFrom(spot, player.aim);
        entries.assign(t.begin(), t.end());
    } else {
        const Texts t = world.textsFrom(spot);
        entries.assign(t.begin(), t.end());
    }
    if (slips && player.slip) {
        player.slip(entries, world);
    }
    if (player.aim > 0.0) {
        return simulated::facingEntries({entries[0], entries[1], entries[2]});
    }
    return simulated::hoverEntries({entries[0], entries[1], entries[2], entries[3]});
}

struct HuntResult {
    int eyes = 0;
    bool pinned = false;
    bool miss = false;      // the stronghold beyond the stated distance
    bool wrong = false;     // and so far beyond that digging there misses it
    bool named = false;     // the last answer names the slipped throw
    bool noAdvice = false;  // ended with neither a pin nor a next spot
};

constexpr int mostEyes = 10;

// A hunt at the page: each throw typed into its fields, and the player
// going where the page's answer says, until it says pinned, ten eyes are
// spent, or it says nowhere to go.
HuntResult hunt(World& world, const Player& player) {
    eyeline::HuntEntries entries;
    const auto throwFrom = [&](Point spot) {
        const bool slips = player.everyThrow || entries.throws.size() == player.slipped;
        entries.throws.push_back(throwOf(world, spot, player, slips));
    };
    throwFrom(world.firstSpot());
    const eyeline::HuntAnswer first = eyeline::answerHunt(entries);
    HuntResult result;
    const auto second = simulated::markOf(first, eyeline::MarkKind::left);
    if (!second) {
        result.noAdvice = true;
        result.eyes = 1;
        return result;
    }
    throwFrom(world.near(*second, 3.0));
    while (true) {
        const eyeline::HuntAnswer answer = eyeline::answerHunt(entries);
        result.named = answer.leftOut == player.slipped;
        if (answer.pin == PinVerdict::pinned) {
            const simulated::Said said = *simulated::saidOf(answer);
            const double off = simulated::distanceBetween(world.stronghold(), said.at);
            result.pinned = true;
            result.miss = off > said.nineInTen;
            result.wrong = off > 2.0 * said.nineInTen && off > said.nineInTen + 8.0;
            break;
        }
        if (static_cast<int>(entries.throws.size()) >= mostEyes) {
            break;
        }
        if (!answer.next) {
            result.noAdvice = true;
            break;
        }
        throwFrom(world.near(*answer.next, 3.0));
    }
    result.eyes = static_cast<int>(entries.throws.size());
    return result;
}

struct Tally {
    int hunts = 0;
    int pinned = 0;
    int misses = 0;
    int wrong = 0;
    int named = 0;
    int noAdvice = 0;
    double eyes = 0.0;

    void add(const HuntResult& r) {
        ++hunts;
        pinned += r.pinned ? 1 : 0;
        misses += r.miss ? 1 : 0;
        wrong += r.wrong ? 1 : 0;
        named += r.named ? 1 : 0;
        noAdvice += r.noAdvice ? 1 : 0;
        eyes += r.eyes;
    }

    void report(const std::string& what) const {
        std::printf(
            "%-40s %4d hunts: pinned %5.1f%%, misses %4.1f%%, wrong pins %4.1f%%, "
            "%.2f eyes, the slip named at the end %5.1f%%, no advice %d\n",
            what.c_str(), hunts, 100.0 * pinned / hunts, 100.0 * misses / hunts,
            100.0 * wrong / hunts, eyes / hunts, 100.0 * named / hunts, noAdvice);
    }
};

Tally hunts(std::uint64_t seed, int worlds, const Player& player) {
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same worlds every run
    std::mt19937_64 engine(seed);
    Tally tally;
    for (int i = 0; i < simulated::worldsToPlay(worlds); ++i) {
        World world(engine, false);
        tally.add(hunt(world, player));
    }
    return tally;
}

// One throw typed wrong, the second, third or fourth in turn: wrong pins in
// all of them together.
Tally slippedOnEach(const char* name, const Slip& slip, double aim, std::uint64_t seed) {
    Tally all;
    for (const std::size_t slipped : {1U, 2U, 3U}) {
        const Tally t = hunts(seed + slipped, 60, {aim, slip, slipped});
        t.report(std::string(name) + (aim > 0.0 ? ", facings" : ", blocks") + ", throw " +
                 std::to_string(slipped + 1));
        all.hunts += t.hunts;
        all.wrong += t.wrong;
        all.noAdvice += t.noAdvice;
    }
    return all;
}

// For every kind of slip, at most 1 hunt in 25 ends in a pin that a player
// digging there would miss, and none ends with the page saying nowhere to
// throw next before it pins or ten eyes are spent.
TEST(Hunts, OneThrowTypedWrongRarelyPinsWrong) {
    struct Kind {
        const char* name;
        Slip slip;
        bool hover;
        bool facing;
    };
    const Kind kinds[] = {
        {"block x sign lost", signLost(2), true, false},
        {"block z sign lost", signLost(3), true, false},
        {"facing sign lost", signLost(2), false, true},
        {"spot x sign lost", signLost(0), true, true},
        {"spot z sign lost", signLost(1), true, true},
        {"x and z swapped", swapped, true, true},
        {"one digit wrong", digitWrong, true, true},
    };
    std::uint64_t seed = 2026121310;
    for (const Kind& kind : kinds) {
        for (const double aim : {0.0, eyeline::quickAim}) {
            seed += 3;
            if (!(aim > 0.0 ? kind.facing : kind.hover)) {
                continue;
            }
            const Tally all = slippedOnEach(kind.name, kind.slip, aim, seed);
            SCOPED_TRACE(kind.name);
            EXPECT_TRUE(simulated::quickSimulations() || all.wrong * 25 <= all.hunts);
            EXPECT_EQ(all.noAdvice, 0);
        }
    }
    if (simulated::quickSimulations()) {
        GTEST_SKIP() << simulated::quickNote;
    }
}

TEST(Hunts, DroppedDecimalsRarelyPinWrong) {
    for (const double aim : {0.0, eyeline::quickAim}) {
        const Tally t =
            hunts(aim > 0.0 ? 2026121302 : 2026121301, 120, {aim, decimalsDropped, 0, true});
        t.report(aim > 0.0 ? "decimals dropped, facings" : "decimals dropped, blocks");
        EXPECT_TRUE(simulated::quickSimulations() || t.wrong * 25 <= t.hunts);
        EXPECT_EQ(t.noAdvice, 0);
    }
    if (simulated::quickSimulations()) {
        GTEST_SKIP() << simulated::quickNote;
    }
}

// A facing read off the eye, on the third throw, its pitch pasted with it.
TEST(Hunts, AFacingReadOffTheEyeRarelyPinsWrong) {
    const Tally t = hunts(2026121303, 120, {eyeline::quickAim, nullptr, 2, false, true});
    t.report("third facing off the eye");
    if (simulated::quickSimulations()) {
        GTEST_SKIP() << simulated::quickNote;
    }
    EXPECT_LE(t.wrong * 25, t.hunts);
    EXPECT_EQ(t.noAdvice, 0);
}

}  // namespace
