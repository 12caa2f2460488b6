// The estimate against a brute-force reference: the same posterior (every
// throw as noted, or from three throws on any one of them a slip, flat
// within the prior) summed on uniform grids over the whole prior, with no
// regions, wedges or passes of the estimate's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "search_region.hpp"
#include "simulated_world.hpp"
#include "stronghold_estimate.hpp"
#include "throw_likelihood.hpp"

namespace {

using eyeline::NotedThrow;
using eyeline::PlanePoint;
using eyeline::ThrowModel;

double densityAt(const std::vector<ThrowModel>& models, PlanePoint p) {
    std::vector<double> odds;
    odds.reserve(models.size());
    for (const ThrowModel& m : models) {
        odds.push_back(m.trustOdds * eyeline::likelihoodAt(m, p));
    }
    double all = 1.0;
    for (const double o : odds) {
        all *= o;
    }
    if (models.size() < 3) {
        return all;
    }
    double oneSlipped = 0.0;
    for (std::size_t k = 0; k < odds.size(); ++k) {
        double others = 1.0;
        for (std::size_t j = 0; j < odds.size(); ++j) {
            others *= j == k ? 1.0 : odds[j];
        }
        oneSlipped += others;
    }
    return all + oneSlipped;
}

struct Point {
    PlanePoint at;
    double weight;
};

// Weights at the middles of a side x side grid over the square from
// `low` spanning `width`.
std::vector<Point> uniformGrid(const std::vector<ThrowModel>& models, const eyeline::Prior& prior,
                               PlanePoint low, double width, int side) {
    std::vector<Point> points;
    const double step = width / side;
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const PlanePoint p{low.x + (i + 0.5) * step, low.z + (j + 0.5) * step};
            const double d = prior.holds(p) ? densityAt(models, p) : 0.0;
            if (d > 0.0) {
                points.push_back({p, d * step * step});
            }
        }
    }
    return points;
}

struct Reference {
    double edgeShare;  // of the weight farther than 0.9 of the prior's radius
    PlanePoint mean;
    double nineInTen;
};

// A first pass over the prior's whole square finds where the weight is, and
// how much of it lies near the prior's edge; a second, finer one over the
// square around that measures it.
Reference reference(const std::vector<NotedThrow>& throws) {
    std::vector<ThrowModel> models;
    models.reserve(throws.size());
    for (const NotedThrow& t : throws) {
        models.push_back(eyeline::modelOf(t));
    }
    const eyeline::Prior prior{eyeline::middleOf(models.front().spot)};
    const double r = eyeline::priorRadius;
    const std::vector<Point> coarse =
        uniformGrid(models, prior, {prior.centre.x - r, prior.centre.z - r}, 2 * r, 3000);
    double total = 0.0;
    double most = 0.0;
    double nearEdge = 0.0;
    for (const Point& p : coarse) {
        total += p.weight;
        most = std::max(most, p.weight);
        const double dx = p.at.x - prior.centre.x;
        const double dz = p.at.z - prior.centre.z;
        nearEdge += std::hypot(dx, dz) > 0.9 * r ? p.weight : 0.0;
    }
    PlanePoint low{1e300, 1e300};
    PlanePoint high{-1e300, -1e300};
    for (const Point& p : coarse) {
        if (p.weight >= most * 1e-9) {
            low = {std::min(low.x, p.at.x), std::min(low.z, p.at.z)};
            high = {std::max(high.x, p.at.x), std::max(high.z, p.at.z)};
        }
    }
    const double width = std::max(high.x - low.x, high.z - low.z) + 16.0;
    const std::vector<Point> fine =
        uniformGrid(models, prior, {low.x - 8.0, low.z - 8.0}, width, 1500);
    double fineTotal = 0.0;
    PlanePoint sum{0.0, 0.0};
    for (const Point& p : fine) {
        fineTotal += p.weight;
        sum = {sum.x + p.weight * p.at.x, sum.z + p.weight * p.at.z};
    }
    const PlanePoint mean{sum.x / fineTotal, sum.z / fineTotal};
    std::vector<std::pair<double, double>> byDistance;
    byDistance.reserve(fine.size());
    for (const Point& p : fine) {
        byDistance.emplace_back(std::hypot(p.at.x - mean.x, p.at.z - mean.z), p.weight);
    }
    std::sort(byDistance.begin(), byDistance.end());
    double within = 0.0;
    double nineInTen = 0.0;
    for (const auto& [distance, weight] : byDistance) {
        within += weight;
        if (within >= 0.9 * fineTotal) {
            nineInTen = distance;
            break;
        }
    }
    return {nearEdge / total, mean, nineInTen};
}

NotedThrow facing(const std::string& x, const std::string& z, const std::string& f) {
    return simulated::notedFacing({x, z, f}, eyeline::quickAim);
}

NotedThrow block(const std::string& x, const std::string& z, const std::string& bx,
                 const std::string& bz) {
    return simulated::noted({x, z, bx, bz});
}

struct Case {
    const char* name;
    std::vector<NotedThrow> throws;
};

// Where the reference's weight runs off to the prior's edge, the estimate
// does not say located; elsewhere its point and distance are the
// reference's, within a tenth of the distance.
void expectAgreement(const Case& c) {
    SCOPED_TRACE(c.name);
    const Reference ref = reference(c.throws);
    const eyeline::StrongholdEstimate e = eyeline::estimateStronghold(c.throws);
    std::printf(
        "%-50s reference: near the edge %.4f, (%.1f, %.1f) within %.1f; "
        "estimate: %s (%.1f, %.1f) within %.0f\n",
        c.name, ref.edgeShare, ref.mean.x, ref.mean.z, ref.nineInTen,
        e.kind == eyeline::EstimateKind::located ? "located" : "not located", e.at.x, e.at.z,
        e.nineInTen);
    if (ref.edgeShare > 0.01) {
        EXPECT_NE(e.kind, eyeline::EstimateKind::located);
        return;
    }
    ASSERT_EQ(e.kind, eyeline::EstimateKind::located);
    // Whole blocks rounded up, against the reference's fraction.
    EXPECT_NEAR(e.nineInTen, ref.nineInTen, 0.1 * ref.nineInTen + 1.0);
    EXPECT_LE(std::hypot(e.at.x - ref.mean.x, e.at.z - ref.mean.z), 0.1 * ref.nineInTen);
}

TEST(EstimateReference, AgreesWithBruteForce) {
    const Case cases[] = {
        {"hover blocks crossing square, the worked example",
         {block("100", "200", "110", "193"), block("900", "400", "905", "389")}},
        {"hover blocks crossing at 30 degrees, far",
         {block("0.000", "0.000", "12", "0"), block("0.000", "600.000", "10", "593")}},
        {"hover blocks near parallel",
         {block("0.000", "0.000", "12", "0"), block("0.000", "5.000", "12", "5")}},
        {"facings crossing square, near",
         {facing("0.000", "0.000", "-90.0"), facing("300.000", "-300.000", "0.0")}},
        {"facings crossing at 45 degrees, far",
         {facing("0.000", "0.000", "-90.0"), facing("0.000", "1500.000", "-135.0")}},
        {"facings 3.7 degrees apart",
         {facing("-266.52", "75.95", "91.82"), facing("-239.47", "-20.24", "88.15")}},
        {"facings 1 degree apart, far",
         {facing("0.000", "0.000", "-90.0"), facing("0.000", "50.000", "-91.0")}},
        {"three hover blocks, the third sign lost",
         {block("100", "200", "110", "193"), block("900", "400", "905", "389"),
          block("1300.25", "400.5", "1304", "412")}},
        {"three facings, the third sign lost",
         {facing("-547.207", "-1167.854", "-104.1"), facing("-533.685", "-1316.358", "-97.5"),
          facing("594.945", "-1610.723", "55.6")}},
        {"three facings as noted",
         {facing("-547.207", "-1167.854", "-104.1"), facing("-533.685", "-1316.358", "-97.5"),
          facing("594.945", "-1610.723", "-55.6")}},
    };
    for (const Case& c : cases) {
        expectAgreement(c);
    }
}

}  // namespace
