#ifndef EYELINE_LIKELIHOOD_GRID_HPP
#define EYELINE_LIKELIHOOD_GRID_HPP

// The likelihood measured over a convex region on a grid: a coarse pass
// over the region finds where the weight is, a fine pass over just that
// measures it. Internal to the library: not installed. No input, no
// output.

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "search_region.hpp"

namespace eyeline {

// Cells along each side of a grid: in the coarse pass, which only finds
// where the weight is, and in the fine pass, which measures it.
inline constexpr int coarseSide = 32;
inline constexpr int fineSide = 64;

// A rectangle of side x side cells, its sides along `along` and its normal.
struct Grid {
    PlanePoint origin;  // the corner where both cell indices are 0
    PlanePoint along;   // unit
    PlanePoint across;  // unit, square to `along`
    double alongSize;   // of one cell
    double acrossSize;
    int side;

    PlanePoint centre(int i, int j) const {
        const double a = (i + 0.5) * alongSize;
        const double b = (j + 0.5) * acrossSize;
        return {origin.x + a * along.x + b * across.x, origin.z + a * along.z + b * across.z};
    }
};

// A cell with weight: its density times its area, and the grid it is of.
struct Cell {
    PlanePoint centre;
    double weight;
    std::size_t grid;
};

struct Extent {
    double low;
    double high;
};

// The extent of `points` along `direction`.
template <typename Points, typename PointOf>
Extent extentOf(const Points& points, PlanePoint direction, PointOf pointOf) {
    Extent e{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const auto& item : points) {
        const double value = dot(pointOf(item), direction);
        e = {std::min(e.low, value), std::max(e.high, value)};
    }
    return e;
}

Grid gridOver(PlanePoint along, Extent a, Extent b, int side);

// The cells of `grid` where `density` is above zero, appended to `cells`
// as grid number `index`.
template <typename Density>
void weigh(const Grid& grid, std::size_t index, Density density, std::vector<Cell>& cells) {
    const double area = grid.alongSize * grid.acrossSize;
    for (int i = 0; i < grid.side; ++i) {
        for (int j = 0; j < grid.side; ++j) {
            const PlanePoint c = grid.centre(i, j);
            const double d = density(c);
            if (d > 0.0) {
                cells.push_back({c, d * area, index});
            }
        }
    }
}

double weightOf(const std::vector<Cell>& cells);

// The cells that hold all but a negligible share of the weight: outside
// them the fine pass need not look.
std::vector<Cell> heaviest(const std::vector<Cell>& cells);

// Weighs `density` over the convex `polygon`: a coarse pass over the
// polygon's bounding rectangle along its long axis, then a fine pass over
// the heaviest coarse cells and a cell's worth of room around them, the
// weight reaching almost a cell beyond their centres. When the coarse pass
// finds less weight than `worthRefining`, its cells stand: too little to
// move any figure by their coarseness. Appends the cells kept to `cells`
// and their grid to `grids`; returns their weight.
template <typename Density>
double weighRegion(const Polygon& polygon, Density density, double worthRefining,
                   std::vector<Grid>& grids, std::vector<Cell>& cells) {
    if (polygon.empty()) {
        return 0.0;
    }
    const PlanePoint along = longAxis(polygon);
    const PlanePoint across{-along.z, along.x};
    const auto vertex = [](PlanePoint p) { return p; };
    const Extent a = extentOf(polygon, along, vertex);
    const Extent b = extentOf(polygon, across, vertex);
    const Grid coarse = gridOver(along, a, b, coarseSide);
    std::vector<Cell> weighted;
    weigh(coarse, grids.size(), density, weighted);
    const double coarseWeight = weightOf(weighted);
    if (weighted.empty() || coarseWeight < worthRefining) {
        grids.push_back(coarse);
        cells.insert(cells.end(), weighted.begin(), weighted.end());
        return coarseWeight;
    }
    const std::vector<Cell> kept = heaviest(weighted);
    const auto centre = [](const Cell& cell) { return cell.centre; };
    const Extent keptA = extentOf(kept, along, centre);
    const Extent keptB = extentOf(kept, across, centre);
    const Extent fineA{std::max(a.low, keptA.low - coarse.alongSize),
                       std::min(a.high, keptA.high + coarse.alongSize)};
    const Extent fineB{std::max(b.low, keptB.low - coarse.acrossSize),
                       std::min(b.high, keptB.high + coarse.acrossSize)};
    grids.push_back(gridOver(along, fineA, fineB, fineSide));
    std::vector<Cell> fine;
    weigh(grids.back(), grids.size() - 1, density, fine);
    cells.insert(cells.end(), fine.begin(), fine.end());
    return weightOf(fine);
}

}  // namespace eyeline

#endif
