#include "stronghold_estimate.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "estimate_summary.hpp"
#include "likelihood_grid.hpp"
#include "search_region.hpp"
#include "throw_likelihood.hpp"

namespace eyeline {

namespace {

// Above this share of the weight near the prior's edge, the likelihood
// runs on until the prior stops it: the throws do not bound the stronghold.
constexpr double mostNearEdge = 0.01;

// A throw's slip that holds less than this share of the weight where every
// wedge holds is measured on the coarse pass alone.
constexpr double lightSlips = 0.01;

// Each throw's odds against a slip at a point: its likelihood as noted
// over that of a slip, times the prior odds.
std::vector<double> oddsAt(const std::vector<ThrowModel>& models, PlanePoint p) {
    std::vector<double> odds(models.size());
    for (std::size_t k = 0; k < models.size(); ++k) {
        odds[k] = models[k].trustOdds * likelihoodAt(models[k], p);
    }
    return odds;
}

// The weight at a point of each way the throws may be: all as noted
// (`all`), and each one alone a slip (`slipped`), as products of the others'
// odds. Weights share the factor of every throw's slip likelihood.
struct Terms {
    double all;
    std::vector<double> slipped;
};

Terms termsAt(const std::vector<ThrowModel>& models, PlanePoint p) {
    const std::vector<double> odds = oddsAt(models, p);
    const std::size_t n = odds.size();
    // Products of the odds before and after each throw.
    std::vector<double> before(n + 1, 1.0);
    std::vector<double> after(n + 1, 1.0);
    for (std::size_t k = 0; k < n; ++k) {
        before[k + 1] = before[k] * odds[k];
        after[n - k - 1] = after[n - k] * odds[n - k - 1];
    }
    Terms terms{before[n], std::vector<double>(n)};
    for (std::size_t k = 0; k < n; ++k) {
        terms.slipped[k] = before[k] * after[k + 1];
    }
    return terms;
}

class Posterior {
  public:
    Posterior(const std::vector<NotedThrow>& noted, PlanePoint priorCentre) : prior_{priorCentre} {
        for (const NotedThrow& n : noted) {
            models_.push_back(modelOf(n));
        }
    }

    // Weighs every way the throws may be, each over the region where it has
    // weight: all as noted within every wedge, then (from three throws on)
    // each throw a slip, within the others' wedges and outside its own.
    void weigh() {
        const double weight = weighRegion(
            regionWithout(models_.size()), [this](PlanePoint p) { return allAt(p); }, 0.0, grids_,
            cells_);
        regionCells_ = cells_.size();
        if (models_.size() < 3) {
            return;
        }
        for (std::size_t k = 0; k < models_.size(); ++k) {
            const std::size_t first = cells_.size();
            weighRegion(
                regionWithout(k), [this, k](PlanePoint p) { return slippedAt(k, p); },
                lightSlips * weight, grids_, cells_);
            slipCells_.emplace_back(first, cells_.size());
        }
    }

    const std::vector<Cell>& cells() const { return cells_; }
    const std::vector<Grid>& grids() const { return grids_; }
    const Prior& prior() const { return prior_; }

    // The weight in which each throw alone is a slip, and that in which none
    // is, all of it and that near the prior's edge.
    struct Shares {
        std::vector<double> slipped;
        double all = 0.0;
        double allNearEdge = 0.0;
    };

    Shares shares() const {
        Shares shares{std::vector<double>(models_.size(), 0.0)};
        for (std::size_t c = 0; c < regionCells_; ++c) {
            const Cell& cell = cells_[c];
            const Grid& grid = grids_[cell.grid];
            const double area = grid.alongSize * grid.acrossSize;
            const Terms terms = termsAt(models_, cell.centre);
            shares.all += terms.all * area;
            shares.allNearEdge += prior_.nearEdge(cell.centre) ? terms.all * area : 0.0;
            for (std::size_t k = 0; k < models_.size(); ++k) {
                shares.slipped[k] += terms.slipped[k] * area;
            }
        }
        for (std::size_t k = 0; k < slipCells_.size(); ++k) {
            for (std::size_t c = slipCells_[k].first; c < slipCells_[k].second; ++c) {
                shares.slipped[k] += cells_[c].weight;
            }
        }
        return shares;
    }

  private:
    // Every throw's wedge but throw `left`'s (none left out when `left` is
    // past the last), cut from the square around the prior.
    Polygon regionWithout(std::size_t left) const {
        std::vector<const HalfPlane*> bounds;
        for (std::size_t k = 0; k < models_.size(); ++k) {
            for (const HalfPlane& h : models_[k].wedge) {
                if (k != left) {
                    bounds.push_back(&h);
                }
            }
        }
        return regionWithin(prior_, bounds);
    }

    // Within every wedge: every throw as noted, or (from three throws on)
    // any one of them a slip. The sum of the products of all the odds but
    // one is the product times the sum of their inverses, where none is
    // zero; with one zero, only the product of the others is left; with two,
    // nothing.
    double allAt(PlanePoint p) const {
        if (!prior_.holds(p)) {
            return 0.0;
        }
        const bool slipsWeighed = models_.size() >= 3;
        double product = 1.0;
        double inverses = 0.0;
        int zeros = 0;
        for (const ThrowModel& m : models_) {
            const double odds = m.trustOdds * likelihoodAt(m, p);
            if (odds > 0.0) {
                product *= odds;
                inverses += 1.0 / odds;
            } else if (++zeros > (slipsWeighed ? 1 : 0)) {
                return 0.0;
            }
        }
        if (!slipsWeighed || zeros == 1) {
            return product;
        }
        return product + product * inverses;
    }

    // Outside throw k's wedge, where only its slip explains it.
    double slippedAt(std::size_t k, PlanePoint p) const {
        if (!prior_.holds(p) || insideWedge(models_[k], p)) {
            return 0.0;
        }
        double weight = 1.0;
        for (std::size_t j = 0; j < models_.size() && weight > 0.0; ++j) {
            if (j != k) {
                weight *= models_[j].trustOdds * likelihoodAt(models_[j], p);
            }
        }
        return weight;
    }

    Prior prior_;
    std::vector<ThrowModel> models_;
    std::vector<Grid> grids_;
    std::vector<Cell> cells_;
    // The cells where every throw's wedge holds, first in cells_; then, for
    // each throw, the range of those where it alone is a slip.
    std::size_t regionCells_ = 0;
    std::vector<std::pair<std::size_t, std::size_t>> slipCells_;
};

StrongholdEstimate noFit() {
    StrongholdEstimate estimate;
    estimate.kind = EstimateKind::noFit;
    return estimate;
}

std::vector<NotedThrow> without(const std::vector<NotedThrow>& throws, std::size_t k) {
    std::vector<NotedThrow> others = throws;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
    return others;
}

// The throw most likely a slip, when it is more likely a slip than not.
std::optional<std::size_t> likelySlip(const StrongholdEstimate& estimate) {
    const auto& chances = estimate.slipChances;
    const auto most = std::max_element(chances.begin(), chances.end());
    if (most == chances.end() || *most <= 0.5) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(most - chances.begin());
}

}  // namespace

PlanePoint priorCentreOf(const std::vector<NotedThrow>& throws) {
    std::vector<PlanePoint> spots;
    spots.reserve(throws.size());
    for (const NotedThrow& t : throws) {
        spots.push_back({t.ranges.fromX.low / 2.0 + t.ranges.fromX.high / 2.0,
                         t.ranges.fromZ.low / 2.0 + t.ranges.fromZ.high / 2.0});
    }
    std::size_t nearest = 0;
    double least = 0.0;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        double sum = 0.0;
        for (const PlanePoint other : spots) {
            const double dx = other.x - spots[i].x;
            const double dz = other.z - spots[i].z;
            sum += std::sqrt(dx * dx + dz * dz);
        }
        if (i == 0 || sum < least) {
            nearest = i;
            least = sum;
        }
    }
    return spots.empty() ? PlanePoint{} : spots[nearest];
}

StrongholdEstimate estimateStronghold(const std::vector<NotedThrow>& throws) {
    return estimateStronghold(throws, priorCentreOf(throws));
}

StrongholdEstimate estimateStronghold(const std::vector<NotedThrow>& throws,
                                      PlanePoint priorCentre) {
    if (throws.size() < 2) {
        return {};
    }
    if (!std::all_of(throws.begin(), throws.end(), flightFits)) {
        return noFit();
    }
    Posterior posterior(throws, priorCentre);
    posterior.weigh();
    if (posterior.cells().empty()) {
        return noFit();
    }
    Summary summary = summarise(posterior.cells(), posterior.grids(), posterior.prior());
    // Located or not from the weight where every throw is as noted: a slip
    // would leave the others' sight lines running on without bound.
    const Posterior::Shares shares = posterior.shares();
    const double nearEdge = shares.all > 0.0 ? shares.allNearEdge / shares.all : summary.edgeShare;
    if (nearEdge > mostNearEdge) {
        return {};
    }
    if (throws.size() >= 3) {
        for (const double slipped : shares.slipped) {
            summary.estimate.slipChances.push_back(slipped / summary.total);
        }
        summary.estimate.fitShare = shares.all / summary.total;
    }
    return summary.estimate;
}

Reconciled reconcileThrows(const std::vector<NotedThrow>& throws) {
    Reconciled result{estimateStronghold(throws), std::nullopt, {}};
    // Without the throw left out, the others answer as they would alone;
    // but where they place nothing alone (their lines near parallel), any
    // throw across them fits and nothing tells it is the wrong one.
    if (const auto slip = likelySlip(result.estimate)) {
        StrongholdEstimate others = estimateStronghold(without(throws, *slip));
        if (others.kind == EstimateKind::located) {
            result.leftOut = slip;
            result.estimate = std::move(others);
        }
        return result;
    }
    if (result.estimate.kind != EstimateKind::noFit || throws.size() < 3) {
        return result;
    }
    std::optional<StrongholdEstimate> withoutSuspect;
    for (std::size_t k = 0; k < throws.size(); ++k) {
        StrongholdEstimate estimate = estimateStronghold(without(throws, k));
        if (estimate.kind != EstimateKind::noFit) {
            result.suspects.push_back(k);
            withoutSuspect = std::move(estimate);
        }
    }
    if (result.suspects.size() == 1) {
        result.leftOut = result.suspects.front();
        result.estimate = std::move(*withoutSuspect);
    }
    return result;
}

}  // namespace eyeline
