#include "estimate_summary.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "fixed_draws.hpp"

namespace eyeline {

namespace {

// A place within a cell, -0.5 to 0.5 of its size, the same on every
// platform for the same throws.
class Jitter {
  public:
    double unit() { return draws_.unit() - 0.5; }

  private:
    FixedDraws draws_;
};

// Points spread as the weights are: systematic draws through the cells in
// order, each moved to a fixed-seed place within its cell.
std::vector<PlanePoint> samplesOf(const std::vector<Cell>& cells, double total,
                                  const std::vector<Grid>& grids) {
    std::vector<PlanePoint> samples;
    Jitter jitter;
    double passed = 0.0;
    int next = 0;
    for (const Cell& cell : cells) {
        passed += cell.weight;
        const Grid& grid = grids[cell.grid];
        while (next < estimateSamples && (next + 0.5) / estimateSamples * total <= passed) {
            const double a = jitter.unit() * grid.alongSize;
            const double b = jitter.unit() * grid.acrossSize;
            samples.push_back({cell.centre.x + a * grid.along.x + b * grid.across.x,
                               cell.centre.z + a * grid.along.z + b * grid.across.z});
            ++next;
        }
    }
    return samples;
}

// The direction of greatest spread of the weight around `mean`: the
// eigenvector of the larger eigenvalue of the weights' covariance, found
// with a square root alone.
PlanePoint principalAxis(const std::vector<Cell>& cells, PlanePoint mean) {
    double xx = 0.0;
    double zz = 0.0;
    double xz = 0.0;
    for (const Cell& cell : cells) {
        const double dx = cell.centre.x - mean.x;
        const double dz = cell.centre.z - mean.z;
        xx += cell.weight * dx * dx;
        zz += cell.weight * dz * dz;
        xz += cell.weight * dx * dz;
    }
    const double half = (xx - zz) / 2.0;
    const double largest = (xx + zz) / 2.0 + std::sqrt(half * half + xz * xz);
    // Of the two forms of the eigenvector, the longer is the better rounded.
    const PlanePoint one{xz, largest - xx};
    const PlanePoint other{largest - zz, xz};
    const PlanePoint v = dot(one, one) >= dot(other, other) ? one : other;
    const double length = std::sqrt(dot(v, v));
    return length > 0.0 ? PlanePoint{v.x / length, v.z / length} : PlanePoint{1.0, 0.0};
}

// The distance from `at` within which `share` of the weight lies, in whole
// blocks rounded up.
double radiusHolding(const std::vector<Cell>& cells, PlanePoint at, double total, double share) {
    // Cells too light to move the sum are left out of the sort.
    const double light = total * 1e-15;
    std::vector<std::pair<double, double>> byDistance;
    byDistance.reserve(cells.size());
    for (const Cell& cell : cells) {
        if (cell.weight < light) {
            continue;
        }
        const double dx = cell.centre.x - at.x;
        const double dz = cell.centre.z - at.z;
        byDistance.emplace_back(dx * dx + dz * dz, cell.weight);
    }
    std::sort(byDistance.begin(), byDistance.end());
    double within = 0.0;
    for (const auto& [square, weight] : byDistance) {
        within += weight;
        if (within >= share * total) {
            return std::ceil(std::sqrt(square));
        }
    }
    return std::ceil(std::sqrt(byDistance.back().first));
}

double shareNearEdge(const std::vector<Cell>& cells, const Prior& prior, double total) {
    double weight = 0.0;
    for (const Cell& cell : cells) {
        weight += prior.nearEdge(cell.centre) ? cell.weight : 0.0;
    }
    return weight / total;
}

}  // namespace

Summary summarise(const std::vector<Cell>& cells, const std::vector<Grid>& grids,
                  const Prior& prior) {
    double total = 0.0;
    double sumX = 0.0;
    double sumZ = 0.0;
    for (const Cell& cell : cells) {
        total += cell.weight;
        sumX += cell.weight * cell.centre.x;
        sumZ += cell.weight * cell.centre.z;
    }
    Summary summary{};
    StrongholdEstimate& estimate = summary.estimate;
    estimate.kind = EstimateKind::located;
    estimate.at = {sumX / total, sumZ / total};
    estimate.nineInTen = radiusHolding(cells, estimate.at, total, 0.9);
    estimate.longest = principalAxis(cells, estimate.at);
    estimate.samples = samplesOf(cells, total, grids);
    summary.edgeShare = shareNearEdge(cells, prior, total);
    summary.total = total;
    return summary;
}

}  // namespace eyeline
