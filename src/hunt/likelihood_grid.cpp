#include "likelihood_grid.hpp"

namespace eyeline {

namespace {

// Below this share of the heaviest cell's weight, a coarse cell holds too
// little to widen the fine pass: a normal aim's tail reaches on for
// thousands of blocks with next to nothing in it.
constexpr double negligibleShare = 1e-12;

}  // namespace

Grid gridOver(PlanePoint along, Extent a, Extent b, int side) {
    const PlanePoint across{-along.z, along.x};
    const PlanePoint origin{a.low * along.x + b.low * across.x, a.low * along.z + b.low * across.z};
    return {origin, along, across, (a.high - a.low) / side, (b.high - b.low) / side, side};
}

double weightOf(const std::vector<Cell>& cells) {
    double total = 0.0;
    for (const Cell& cell : cells) {
        total += cell.weight;
    }
    return total;
}

std::vector<Cell> heaviest(const std::vector<Cell>& cells) {
    double most = 0.0;
    for (const Cell& cell : cells) {
        most = std::max(most, cell.weight);
    }
    std::vector<Cell> kept;
    for (const Cell& cell : cells) {
        if (cell.weight >= most * negligibleShare) {
            kept.push_back(cell);
        }
    }
    return kept;
}

}  // namespace eyeline
