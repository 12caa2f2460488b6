// The chunk answer against a brute-force reference: every chunk of the
// prior's disk weighed one by one, each facing's likelihood written out
// again from the mixture with the standard library's atan2 and erfc, with
// none of the answer's candidates, wedges or sums for the weight elsewhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "chunk_hunt.hpp"
#include "chunk_players.hpp"
#include "reading_model.hpp"
#include "search_region.hpp"
#include "throw_likelihood.hpp"

namespace {

using eyeline::Chunk;
using eyeline::GameVersion;
using eyeline::NotedThrow;
using eyeline::PlanePoint;

double normalBelow(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// A throw's likelihood as noted over a slip's, times the prior odds: for a
// facing, from the mixture; for a hover block, from the library's own
// flight likelihood: this reference checks the chunks weighed, not that.
double oddsAt(const NotedThrow& noted, const eyeline::ThrowModel& model, PlanePoint p) {
    if (!noted.facing) {
        return model.trustOdds * eyeline::likelihoodAt(model, p);
    }
    const eyeline::FacingMixture m = eyeline::mixtureOf(*noted.facing);
    const double h = noted.facing->halfDigit;
    double sum = 0.0;
    for (const PlanePoint s : model.spots) {
        const double bearing = std::atan2(-(p.x - s.x), p.z - s.z) * 180.0 / std::acos(-1.0);
        const double off = std::remainder(noted.facing->facing - bearing, 360.0);
        sum +=
            m.coreShare *
                (normalBelow((off + h) / m.coreAim) - normalBelow((off - h) / m.coreAim)) +
            m.tailShare * (normalBelow((off + h) / m.tailAim) - normalBelow((off - h) / m.tailAim));
    }
    return sum / static_cast<double>(model.spots.size()) / (m.slipShare * 2.0 * h / 360.0);
}

struct Weighed {
    Chunk chunk;
    double weight;
};

// Every chunk whose target block lies in the prior's disk, weighed.
std::vector<Weighed> bruteForce(const std::vector<NotedThrow>& throws, GameVersion version,
                                eyeline::PriorShape shape, double& total) {
    std::vector<eyeline::ThrowModel> models;
    for (const NotedThrow& t : throws) {
        models.push_back(eyeline::modelOf(t));
    }
    const PlanePoint centre = eyeline::priorCentreOf(throws);
    std::vector<PlanePoint> spots;
    for (const NotedThrow& t : throws) {
        spots.push_back({(t.ranges.fromX.low + t.ranges.fromX.high) / 2.0,
                         (t.ranges.fromZ.low + t.ranges.fromZ.high) / 2.0});
    }
    const eyeline::StrongholdPrior prior(shape, centre, spots);
    const auto inPrior = [centre](PlanePoint p) {
        const double dx = p.x - centre.x;
        const double dz = p.z - centre.z;
        return dx * dx + dz * dz <= eyeline::priorRadius * eyeline::priorRadius;
    };
    std::vector<bool> corners;
    if (version != GameVersion::from119) {
        corners.push_back(false);
    }
    if (version != GameVersion::before119) {
        corners.push_back(true);
    }
    const auto low = [&](double v) {
        return static_cast<std::int32_t>(std::floor((v - eyeline::priorRadius) / 16.0)) - 1;
    };
    std::vector<Weighed> weighed;
    total = 0.0;
    const std::int32_t x0 = low(centre.x);
    const std::int32_t z0 = low(centre.z);
    const auto side = static_cast<std::int32_t>(2.0 * eyeline::priorRadius / 16.0) + 3;
    for (std::int32_t cx = x0; cx < x0 + side; ++cx) {
        for (std::int32_t cz = z0; cz < z0 + side; ++cz) {
            double w = 0.0;
            for (const bool corner : corners) {
                const PlanePoint p = eyeline::targetOf({cx, cz}, corner);
                if (!inPrior(p)) {
                    continue;
                }
                double product = prior.at(p);
                for (std::size_t k = 0; k < throws.size(); ++k) {
                    product *= oddsAt(throws[k], models[k], p) + 1.0;
                }
                w += product / static_cast<double>(corners.size());
            }
            total += w;
            weighed.push_back({{cx, cz}, w});
        }
    }
    std::partial_sort(weighed.begin(), weighed.begin() + 5, weighed.end(),
                      [](const Weighed& a, const Weighed& b) { return a.weight > b.weight; });
    weighed.resize(5);
    return weighed;
}

struct Case {
    const char* name;
    chunks::Errors errors;
    int throwCount;
    GameVersion version;
    std::uint64_t seed;
    // The throw typed wrong (its facing's sign lost), if any.
    int slipped = -1;
};

NotedThrow thrownIn(chunks::RingWorld& world, simulated::Point at, const Case& c, bool slips) {
    chunks::Player player;
    player.errors = c.errors;
    if (slips) {
        player.slip = chunks::signLost(2);
    }
    return chunks::throwOf(world, at, player, slips);
}

// Throws from spots around the stronghold, followed as a player would.
std::vector<NotedThrow> throwsOf(const Case& c) {
    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): the same worlds every run
    std::mt19937_64 engine(c.seed);
    chunks::RingWorld world(engine, c.version == GameVersion::from119, 300.0, 2000.0);
    std::vector<NotedThrow> throws;
    simulated::Point at = world.firstSpot();
    while (static_cast<int>(throws.size()) < c.throwCount) {
        throws.push_back(thrownIn(world, at, c, static_cast<int>(throws.size()) == c.slipped));
        const eyeline::ChunkHunt answer = eyeline::chunkHunt(throws, {c.version});
        // Pinned before the case's count, the player throws again around
        // the dig block: a pin gives no next spot to go to.
        at = answer.next ? world.near(*answer.next, 3.0) : world.near(*answer.dig, 150.0);
    }
    return throws;
}

TEST(ChunkReference, TheListedChancesAreTheWholeLatticesWithinAPoint) {
    const Case cases[] = {
        {"three facings", chunks::Errors::normal, 3, GameVersion::notSure, 11},
        {"four facings, from 1.19", chunks::Errors::normal, 4, GameVersion::from119, 12},
        {"three facings, before 1.19", chunks::Errors::normal, 3, GameVersion::before119, 13},
        {"three hover blocks", chunks::Errors::hover, 3, GameVersion::notSure, 14},
        {"five hover blocks", chunks::Errors::hover, 5, GameVersion::from119, 15},
        {"two facings", chunks::Errors::normal, 2, GameVersion::notSure, 16},
        {"four facings, the third's sign lost", chunks::Errors::normal, 4, GameVersion::notSure, 17,
         2},
        {"typed recorded facings", chunks::Errors::recordedTyped, 4, GameVersion::notSure, 18},
    };
    for (const Case& c : cases) {
        for (const auto shape : {eyeline::PriorShape::bounded, eyeline::PriorShape::rings}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(shape == eyeline::PriorShape::rings ? "placed in rings" : "anywhere");
            const std::vector<NotedThrow> throws = throwsOf(c);
            double total = 0.0;
            const std::vector<Weighed> reference = bruteForce(throws, c.version, shape, total);
            eyeline::ChunkOptions options;
            options.version = c.version;
            options.prior = shape;
            const eyeline::ChunkHunt answer = eyeline::chunkHunt(throws, options);
            ASSERT_FALSE(answer.top.empty());
            for (std::size_t i = 0; i < answer.top.size(); ++i) {
                const double expected = reference[i].weight / total;
                std::printf("%-40s (%d, %d) %.5f, reference (%d, %d) %.5f\n", i == 0 ? c.name : "",
                            answer.top[i].chunk.x, answer.top[i].chunk.z, answer.top[i].chance,
                            reference[i].chunk.x, reference[i].chunk.z, expected);
                // The weight away from the candidates is summed along sight
                // lines, not chunk by chunk: within a point in a thousand.
                EXPECT_NEAR(answer.top[i].chance, expected, 0.002);
                // The order may differ only between chunks of nearly equal chance.
                if (answer.top[i].chunk != reference[i].chunk) {
                    EXPECT_NEAR(answer.top[i].chance, expected, 0.0005);
                }
            }
        }
    }
}

}  // namespace
