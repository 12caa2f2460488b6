#ifndef EYELINE_ESTIMATE_SUMMARY_HPP
#define EYELINE_ESTIMATE_SUMMARY_HPP

// What the weighed cells say: the most likely spot, the distance that holds
// 9 tenths of the weight, the region's long axis, points for the map, and
// whether the weight runs off to the edge of the prior. Internal to the
// library: not installed. No input, no output.

#include <vector>

#include "likelihood_grid.hpp"

namespace eyeline {

struct Summary {
    StrongholdEstimate estimate;  // located, with every figure set
    // The share of the weight near the prior's edge (Prior::nearEdge).
    double edgeShare;
    // The weight of all the cells.
    double total;
};

// `cells` must hold some weight.
Summary summarise(const std::vector<Cell>& cells, const std::vector<Grid>& grids,
                  const Prior& prior);

}  // namespace eyeline

#endif
