// The most likely spot from any number of throws, and where to throw next:
// worked cases with literal figures, throws that cannot all be right, and
// the promises the page makes, checked in simulated worlds through the
// page's own answer.

#include "stronghold_estimate.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "coordinate_text.hpp"
#include "next_throw.hpp"
#include "simulated_world.hpp"

namespace {

using simulated::distanceBetween;
using simulated::noted;
using simulated::notedThrows;
using simulated::pi;
using simulated::Point;
using simulated::Texts;
using simulated::World;

using eyeline::EstimateKind;
using eyeline::NotedThrow;
using eyeline::PlanePoint;
using eyeline::StrongholdEstimate;

std::vector<Texts> workedExample() {
    return {{"100", "200", "110", "193"}, {"900", "400", "905", "389"}};
}

// Figures as literals: the same bits on every platform are the promise.
TEST(Estimate, OfTheWorkedExample) {
    const StrongholdEstimate e = eyeline::estimateStronghold(notedThrows(workedExample()));
    ASSERT_EQ(e.kind, EstimateKind::located);
    EXPECT_EQ(e.at.x, 1433.0699207934163);
    EXPECT_EQ(e.at.z, -748.86890487095081);
    EXPECT_EQ(e.nineInTen, 222.0);
    EXPECT_EQ(e.samples.size(), static_cast<std::size_t>(eyeline::estimateSamples));
    // The same throws in the other order give the same region, up to the
    // grid's placement.
    const StrongholdEstimate swapped =
        eyeline::estimateStronghold(notedThrows({workedExample()[1], workedExample()[0]}));
    EXPECT_NEAR(swapped.at.x, e.at.x, 2.0);
    EXPECT_NEAR(swapped.at.z, e.at.z, 2.0);
}

TEST(Estimate, SaysWhenNothingIsPinnedOrNothingFits) {
    struct {
        const char* name;
        std::vector<Texts> throws;
        EstimateKind kind;
    } const cases[] = {
        {"one throw", {workedExample()[0]}, EstimateKind::unpinned},
        // Both eyes flew east from spots 5 blocks apart: the lines, as
        // typed, cross behind both spots; within the blocks noted they may
        // as well be parallel.
        {"near parallel", {{"0", "0", "12", "0"}, {"0", "5", "12", "6"}}, EstimateKind::unpinned},
        // An eye noted 1.4 blocks from its spot, or 100 blocks: no eye
        // flies so.
        {"eye too near its spot",
         {{"0", "0", "1", "1"}, {"10", "0", "9", "1"}},
         EstimateKind::noFit},
        {"eye too far from its spot",
         {{"0", "0", "100", "1"}, workedExample()[1]},
         EstimateKind::noFit},
        // Lines that cross well behind both spots.
        {"crossing behind", {{"0", "0", "12", "0"}, {"0", "100", "8", "109"}}, EstimateKind::noFit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eyeline::estimateStronghold(notedThrows(c.throws)).kind, c.kind);
    }
}

TEST(FlightFits, OnlyWhereAnEyeCanHover) {
    struct {
        Texts entries;
        bool fits;
    } const cases[] = {
        {workedExample()[0], true},
        {{"0.000", "0.000", "0", "12"}, true},
        {{"0.000", "0.000", "0", "13"}, true},  // block 13 starts at 13
        {{"0.000", "0.000", "0", "14"}, false},
        {{"0.000", "0.000", "-15", "0"}, false},  // block -15 ends at -14
        {{"0", "0", "9", "9"}, true},             // blocks: from 11.3 to 14.1 apart
        {{"0", "0", "11", "11"}, false},          // 14.1 apart at the nearest
        // Nearer than a flight: the eye hovers over the stronghold there.
        {{"0.000", "0.000", "0", "9"}, true},
        {{"0", "0", "1", "1"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries[2] + " " + c.entries[3]);
        EXPECT_EQ(eyeline::flightFits(noted(c.entries)), c.fits);
    }
}

// Throws toward a stronghold at about (1433, -749), the worked example's,
// and the same with the third throw's minus signs lost.
Texts third() { return {"1300.25", "-400.5", "1304", "-412"}; }
Texts thirdSignLost() { return {"1300.25", "400.5", "1304", "412"}; }
Texts fourth() { return {"1600.75", "-700.25", "1589", "-704"}; }

TEST(Reconcile, NamesTheThrowThatDisagrees) {
    struct {
        const char* name;
        std::vector<Texts> throws;
        std::optional<std::size_t> leftOut;
        std::size_t suspects;
    } const cases[] = {
        {"all agree", {workedExample()[0], workedExample()[1], third(), fourth()}, std::nullopt, 0},
        // More likely a slip than not: left out, and the others answer.
        {"sign lost, of three", {workedExample()[0], workedExample()[1], thirdSignLost()}, 2, 0},
        {"sign lost, of four",
         {workedExample()[0], workedExample()[1], thirdSignLost(), fourth()},
         2,
         0},
        // Its hover block too far from its spot for any flight: only
        // leaving it out lets the others fit.
        {"block too far, of three",
         {workedExample()[0], workedExample()[1], {"1300.25", "-400.5", "1304", "-430"}},
         2,
         1},
        // Two throws that cannot both be right: either may be the wrong one.
        {"two disagree", {{"0", "0", "12", "0"}, {"0", "100", "8", "109"}}, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const eyeline::Reconciled r = eyeline::reconcileThrows(notedThrows(c.throws));
        EXPECT_EQ(r.leftOut, c.leftOut);
        EXPECT_EQ(r.suspects.size(), c.suspects);
    }
    // Without the throw that disagrees, the others give what they give alone.
    const eyeline::Reconciled r = eyeline::reconcileThrows(
        notedThrows({workedExample()[0], workedExample()[1], thirdSignLost()}));
    const StrongholdEstimate two = eyeline::estimateStronghold(notedThrows(workedExample()));
    EXPECT_EQ(r.estimate.at.x, two.at.x);
    EXPECT_EQ(r.estimate.nineInTen, two.nineInTen);
}

// Each throw's chance of being a slip: small where all fit, near certain for
// the one that points elsewhere; none for two throws, which cannot tell.
TEST(Estimate, WeighsEachThrowAsASlip) {
    const StrongholdEstimate agree = eyeline::estimateStronghold(
        notedThrows({workedExample()[0], workedExample()[1], third(), fourth()}));
    ASSERT_EQ(agree.slipChances.size(), 4U);
    EXPECT_LT(*std::max_element(agree.slipChances.begin(), agree.slipChances.end()), 0.2);
    EXPECT_GT(agree.fitShare, 0.5);
    const StrongholdEstimate slipped = eyeline::estimateStronghold(
        notedThrows({workedExample()[0], workedExample()[1], thirdSignLost(), fourth()}));
    ASSERT_EQ(slipped.slipChances.size(), 4U);
    EXPECT_GT(slipped.slipChances[2], 0.9);
    EXPECT_TRUE(eyeline::estimateStronghold(notedThrows(workedExample())).slipChances.empty());
}

// A facing whose pitch says the crosshair was off the hovering eye is taken
// with a wider aim: the estimate leans on it less.
TEST(Estimate, AFacingReadOffTheEyeCountsForLess) {
    const auto facings = [](bool thirdOnEye) {
        std::vector<NotedThrow> throws = {
            simulated::notedFacing({"-547.207", "-1167.854", "-104.1"}, eyeline::quickAim),
            simulated::notedFacing({"-533.685", "-1316.358", "-97.5"}, eyeline::quickAim),
            simulated::notedFacing({"594.945", "-1610.723", "-55.6"}, eyeline::quickAim)};
        throws[2].facing->crosshairOnEye = thirdOnEye;
        return eyeline::estimateStronghold(throws);
    };
    const StrongholdEstimate onEye = facings(true);
    const StrongholdEstimate offEye = facings(false);
    EXPECT_GT(offEye.nineInTen, 2.0 * onEye.nineInTen);
}

TEST(NextThrow, SecondSpotsTurnFromTheEyesFlight) {
    // An eye that flew due south from (0, 0). Turning right from south
    // faces west, as the facing grows from 0 toward 90.
    const eyeline::SecondSpots spots =
        eyeline::secondSpots(noted({"0.000", "0.000", "0.0", "12.0"}));
    const double sin30 = std::sin(30 * pi / 180);
    const double cos30 = std::cos(30 * pi / 180);
    struct {
        const char* name;
        PlanePoint spot;
        double x;
        double z;
    } const cases[] = {
        {"left", spots.left, 600 * sin30, 600 * cos30},
        {"right", spots.right, -600 * sin30, 600 * cos30},
        {"far left", spots.farLeft, 1000 * sin30, 1000 * cos30},
        {"far right", spots.farRight, -1000 * sin30, 1000 * cos30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.spot.x, c.x, 1e-9);
        EXPECT_NEAR(c.spot.z, c.z, 1e-9);
    }
}

TEST(NextThrow, LooksAcrossTheRegionFromThePlayersSide) {
    // A region long along x around (1000, 0); the player stands to the
    // north-west of it, sqrt(1000^2 + 500^2) = 1118.03 blocks away. The
    // spot is beside the region's nearer part: 0.6 of the 9-in-10 distance
    // back toward the player, but no more than half the way there.
    const std::vector<NotedThrow> throws = {noted({"0.000", "-500.000", "1.0", "-488.0"})};
    StrongholdEstimate e;
    e.kind = EstimateKind::located;
    e.at = {1000, 0};
    e.longest = {1, 0};
    struct {
        double nineInTen;
        double back;
        double out;
    } const cases[] = {{100, 60, 60}, {500, 300, 150}, {2000, std::sqrt(1250000.0) / 2, 300}};
    for (const auto& c : cases) {
        e.nineInTen = c.nineInTen;
        const PlanePoint spot = eyeline::nextSpot(throws, e);
        EXPECT_NEAR(spot.x, 1000 - c.back, 1e-9) << c.nineInTen;
        EXPECT_NEAR(spot.z, -c.out, 1e-9) << c.nineInTen;
    }
    // Two throws too near parallel: the third goes on to the side away from
    // the first.
    const std::vector<NotedThrow> parallel =
        notedThrows({{"0.000", "0.000", "12.0", "0.0"}, {"0.000", "5.000", "12.0", "5.0"}});
    EXPECT_GT(eyeline::widerSpot(parallel).z, 5.0);
}

struct Coverage {
    int located = 0;  // worlds whose throws pin the stronghold down
    int within = 0;   // of those, worlds whose stronghold lies within the distance
    std::vector<double> distances;

    void add(const StrongholdEstimate& e, Point stronghold) {
        if (e.kind != EstimateKind::located) {
            return;
        }
        ++located;
        within += distanceBetween(stronghold, e.at) <= e.nineInTen ? 1 : 0;
        distances.push_back(e.nineInTen);
    }

    double rate() const { return static_cast<double>(within) / located; }

    double median() {
        std::sort(distances.begin(), distances.end());
        return distances.empty() ? 0.0 : distances[distances.size() / 2];
    }

    void report(const char* what) {
        std::printf("%s: within the distance in %d of %d located worlds (%.1f%%), median %.0f\n",
                    what, within, located, 100 * rate(), median());
    }
};

// The share of located worlds whose stronghold lies within the distance:
// 9 in 10, give or take what 1,000 worlds allow.
void expectNineInTen(const Coverage& c, int leastLocated, double most = 0.94) {
    EXPECT_GE(c.located, leastLocated);
    EXPECT_GE(c.rate(), 0.86);
    EXPECT_LE(c.rate(), most);
}

struct TwoAndThree {
    Coverage two;
    Coverage three;
};

// Two throws, then a third from the suggested spot, in 1,000 worlds.
TwoAndThree coverageOfTwoAndThree(bool spotsAsBlocks) {
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same worlds every run
    std::mt19937_64 engine(20261213);
    TwoAndThree coverage;
    for (int i = 0; i < simulated::worldsToPlay(1000); ++i) {
        World world(engine, spotsAsBlocks);
        std::vector<NotedThrow> throws = {world.throwFrom(world.firstSpot()),
                                          world.throwFrom(world.secondSpot())};
        const StrongholdEstimate e = eyeline::estimateStronghold(throws);
        coverage.two.add(e, world.stronghold());
        if (e.kind != EstimateKind::located) {
            continue;
        }
        throws.emplace_back(world.throwFrom(world.near(eyeline::nextSpot(throws, e), 3.0)));
        coverage.three.add(eyeline::estimateStronghold(throws), world.stronghold());
    }
    return coverage;
}

// The test that matters: over many worlds, the stronghold lies within the
// 9-in-10 distance of the shown point 9 times in 10, with two throws and
// with a third from the suggested spot.
TEST(Estimate, HoldsNineTimesInTenInSimulatedWorlds) {
    for (const bool spotsAsBlocks : {false, true}) {
        SCOPED_TRACE(spotsAsBlocks ? "throwing spots noted as blocks" : "with three decimals");
        TwoAndThree coverage = coverageOfTwoAndThree(spotsAsBlocks);
        coverage.two.report(spotsAsBlocks ? "two throws, spots as blocks"
                                          : "two throws, spots to 0.001");
        coverage.three.report(spotsAsBlocks ? "three throws, spots as blocks"
                                            : "three throws, spots to 0.001");
        if (simulated::quickSimulations()) {
            continue;
        }
        // Spots typed as blocks leave wider wedges: more pairs of sight lines
        // are too near parallel to pin anything down. A negative one stands
        // for two blocks, in case its decimals were dropped: these players
        // typed the block itself, so the distance is a little wide for them.
        expectNineInTen(coverage.two, spotsAsBlocks ? 750 : 900, spotsAsBlocks ? 0.95 : 0.94);
        expectNineInTen(coverage.three, spotsAsBlocks ? 750 : 900, spotsAsBlocks ? 0.95 : 0.94);
    }
    if (simulated::quickSimulations()) {
        GTEST_SKIP() << simulated::quickNote;
    }
}

// Throws noted by facing, with the player's aim as steady as the page
// assumes: two facing throws, and one of each kind.
TwoAndThree coverageOfFacings(double aim, double assumed) {
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same worlds every run
    std::mt19937_64 engine(20261215);
    TwoAndThree coverage;  // two facings; a hover block and a facing
    for (int i = 0; i < simulated::worldsToPlay(1000); ++i) {
        World world(engine, false);
        coverage.two.add(
            eyeline::estimateStronghold({world.facingFrom(world.firstSpot(), aim, assumed),
                                         world.facingFrom(world.secondSpot(), aim, assumed)}),
            world.stronghold());
        coverage.three.add(
            eyeline::estimateStronghold({world.throwFrom(world.firstSpot()),
                                         world.facingFrom(world.secondSpot(), aim, assumed)}),
            world.stronghold());
    }
    return coverage;
}

TEST(FacingEstimate, HoldsNineTimesInTenInSimulatedWorlds) {
    std::array<double, 2> medians{};
    for (const double aim : {eyeline::steadyAim, eyeline::quickAim}) {
        SCOPED_TRACE(aim);
        TwoAndThree coverage = coverageOfFacings(aim, aim);
        std::printf("aim %.1f:\n", aim);
        coverage.two.report("  two facing throws");
        coverage.three.report("  a hover block and a facing");
        medians.at(aim == eyeline::steadyAim ? 0 : 1) = coverage.two.median();
        if (!simulated::quickSimulations()) {
            expectNineInTen(coverage.two, 900);
            expectNineInTen(coverage.three, 900);
        }
    }
    if (simulated::quickSimulations()) {
        GTEST_SKIP() << simulated::quickNote;
    }
    // What the page says: a steady aim gives a smaller figure...
    EXPECT_LT(medians[0], medians[1] / 2);
    // ... which is too small when the aim was in truth a quick one.
    TwoAndThree overconfident = coverageOfFacings(eyeline::quickAim, eyeline::steadyAim);
    overconfident.two.report("two quick facings taken as steady");
    EXPECT_LT(overconfident.two.rate(), 0.6);
}

}  // namespace
