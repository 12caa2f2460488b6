// Where to throw next, and which throws an eye can explain at all: worked
// cases with literal figures.

#include "next_throw.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "noted_throw.hpp"
#include "simulated_world.hpp"

namespace {

using simulated::noted;
using simulated::notedThrows;
using simulated::pi;
using simulated::Texts;

using eyeline::NotedThrow;
using eyeline::PlanePoint;

TEST(FlightFits, OnlyWhereAnEyeCanHover) {
    struct {
        Texts entries;
        bool fits;
    } const cases[] = {
        {{"100", "200", "110", "193"}, true},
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
    eyeline::RegionSummary region;
    region.at = {1000, 0};
    region.longest = {1, 0};
    struct {
        double nineInTen;
        double back;
        double out;
    } const cases[] = {{100, 60, 60}, {500, 300, 150}, {2000, std::sqrt(1250000.0) / 2, 300}};
    for (const auto& c : cases) {
        region.nineInTen = c.nineInTen;
        const PlanePoint spot = eyeline::nextSpot(throws, region, eyeline::nearestBeside);
        EXPECT_NEAR(spot.x, 1000 - c.back, 1e-9) << c.nineInTen;
        EXPECT_NEAR(spot.z, -c.out, 1e-9) << c.nineInTen;
    }
    // Two throws too near parallel: the third goes on to the side away from
    // the first.
    const std::vector<NotedThrow> parallel =
        notedThrows({{"0.000", "0.000", "12.0", "0.0"}, {"0.000", "5.000", "12.0", "5.0"}});
    EXPECT_GT(eyeline::widerSpot(parallel).z, 5.0);
}

}  // namespace
