#include "stronghold_estimate.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "fixed_draws.hpp"
#include "portable_math.hpp"

namespace eyeline {

namespace {

// How far from the newest throwing spot a region may reach before it counts
// as unbounded: far beyond any eye's reach, near enough to keep a grid over
// it meaningful.
constexpr double reach = 100000.0;
// Cells along each side of the grid, in each of the two passes.
constexpr int gridSide = 64;

struct Box {
    double x0;
    double x1;
    double z0;
    double z1;
};

Box boxOf(CoordinateRange x, CoordinateRange z) { return {x.low, x.high, z.low, z.high}; }

// n . p <= limit
struct HalfPlane {
    PlanePoint normal;
    double limit;
};

double dot(PlanePoint a, PlanePoint b) { return a.x * b.x + a.z * b.z; }
double cross(PlanePoint a, PlanePoint b) { return a.x * b.z - a.z * b.x; }

bool holds(const HalfPlane& h, PlanePoint p) { return dot(h.normal, p) <= h.limit; }

std::array<PlanePoint, 4> cornersOf(const Box& b) {
    return {{{b.x0, b.z0}, {b.x1, b.z0}, {b.x1, b.z1}, {b.x0, b.z1}}};
}

// One throw as the grid needs it: its boxes or facing, and the spots that
// stand for the throwing spot's box in the mean over it.
struct Throw {
    Box spot;
    Box hover;
    std::optional<FacingNote> facing;
    std::vector<PlanePoint> spots;
};

// How many standard deviations of the aim, beyond the display's rounding,
// a facing throw's wedge reaches: past that its likelihood is below 1e-9.
constexpr double aimReach = 6.0;

// A spot typed to a few decimals is as good as one point; a wider box (a
// spot typed as its block) is sampled on a 3 x 3 grid of its cells' middles.
std::vector<double> strata(double low, double high) {
    if (high - low <= 0.05) {
        return {low / 2.0 + high / 2.0};
    }
    const double step = (high - low) / 3.0;
    return {low + step / 2.0, low + step * 1.5, low + step * 2.5};
}

Throw throwOf(const NotedThrow& noted) {
    const ObservationRanges& r = noted.ranges;
    Throw t{boxOf(r.fromX, r.fromZ), boxOf(r.eyeX, r.eyeZ), noted.facing, {}};
    for (const double x : strata(t.spot.x0, t.spot.x1)) {
        for (const double z : strata(t.spot.z0, t.spot.z1)) {
            t.spots.push_back({x, z});
        }
    }
    return t;
}

// The stretch [tIn, tOut] of the ray from `start` along the unit `toward`
// that lies within one axis's slab [low, high].
bool clipToSlab(double start, double toward, double low, double high, double& tIn, double& tOut) {
    if (toward == 0.0) {
        return start >= low && start <= high;
    }
    const double a = (low - start) / toward;
    const double b = (high - start) / toward;
    tIn = std::max(tIn, std::min(a, b));
    tOut = std::min(tOut, std::max(a, b));
    return tIn < tOut;
}

// The share of flights in [11, 13] from `start` toward `target` that end
// over the hover block: 0 to 1.
double flightShare(PlanePoint start, PlanePoint target, const Box& hover) {
    const double dx = target.x - start.x;
    const double dz = target.z - start.z;
    const double distance = std::sqrt(dx * dx + dz * dz);
    // A flight longer than the way to the target ends over the target.
    const double overTarget =
        target.x >= hover.x0 && target.x <= hover.x1 && target.z >= hover.z0 && target.z <= hover.z1
            ? std::min(longestFlight - shortestFlight, std::max(0.0, longestFlight - distance))
            : 0.0;
    double tIn = shortestFlight;
    double tOut = std::min(longestFlight, distance);
    double onTheWay = 0.0;
    if (tIn < tOut && clipToSlab(start.x, dx / distance, hover.x0, hover.x1, tIn, tOut) &&
        clipToSlab(start.z, dz / distance, hover.z0, hover.z1, tIn, tOut)) {
        onTheWay = tOut - tIn;
    }
    return (onTheWay + overTarget) / (longestFlight - shortestFlight);
}

// The chance that the facing read from `start` while aiming at `target`
// is the one noted: the true bearing plus the aim's normal error lands
// within the display's rounding of it.
double facingChance(PlanePoint start, PlanePoint target, const FacingNote& note) {
    const double bearing = portableAtan2Degrees(-(target.x - start.x), target.z - start.z);
    double off = note.facing - bearing;
    off -= 360.0 * std::floor((off + 180.0) / 360.0);  // into [-180, 180)
    return normalBelow((off + note.halfDigit) / note.aim) -
           normalBelow((off - note.halfDigit) / note.aim);
}

double likelihood(const Throw& t, PlanePoint target) {
    double sum = 0.0;
    for (const PlanePoint start : t.spots) {
        sum +=
            t.facing ? facingChance(start, target, *t.facing) : flightShare(start, target, t.hover);
    }
    return sum / static_cast<double>(t.spots.size());
}

// The unit direction the game's facing `degrees` looks along.
PlanePoint facingDirection(double degrees) {
    const SineCosine sc = portableSineCosineDegrees(degrees);
    return {-sc.sine, sc.cosine};
}

// The two half-planes that hold every point the throw allows: all its
// sight lines leave the spot's box in a direction between those from the
// spot's box to the hover block, the extremes of their difference box.
// None when that box holds no direction (the spot's box meets the block's).
// For a facing throw, the directions are those within the rounding and
// aimReach aims of the facing.
std::vector<PlanePoint> directionsOf(const Throw& t) {
    if (t.facing) {
        const double wedge = t.facing->halfDigit + aimReach * t.facing->aim;
        if (wedge >= 90.0) {
            return {};
        }
        return {facingDirection(t.facing->facing - wedge),
                facingDirection(t.facing->facing + wedge)};
    }
    const Box d{t.hover.x0 - t.spot.x1, t.hover.x1 - t.spot.x0, t.hover.z0 - t.spot.z1,
                t.hover.z1 - t.spot.z0};
    if (d.x0 <= 0.0 && d.x1 >= 0.0 && d.z0 <= 0.0 && d.z1 >= 0.0) {
        return {};
    }
    const auto corners = cornersOf(d);
    return {corners.begin(), corners.end()};
}

std::vector<HalfPlane> boundsOf(const Throw& t) {
    const std::vector<PlanePoint> directions = directionsOf(t);
    if (directions.empty()) {
        return {};
    }
    PlanePoint leftmost = directions[0];
    PlanePoint rightmost = directions[0];
    for (const PlanePoint c : directions) {
        leftmost = cross(leftmost, c) > 0.0 ? c : leftmost;
        rightmost = cross(rightmost, c) < 0.0 ? c : rightmost;
    }
    // Points to the right of the leftmost direction through the spot's
    // corners, and to the left of the rightmost one.
    std::vector<HalfPlane> bounds{{{-leftmost.z, leftmost.x}, 0.0},
                                  {{rightmost.z, -rightmost.x}, 0.0}};
    for (HalfPlane& h : bounds) {
        const auto spotCorners = cornersOf(t.spot);
        h.limit = dot(h.normal, spotCorners[0]);
        for (const PlanePoint c : spotCorners) {
            h.limit = std::max(h.limit, dot(h.normal, c));
        }
    }
    return bounds;
}

using Polygon = std::vector<PlanePoint>;

// The part of a convex polygon within a half-plane.
Polygon clip(const Polygon& polygon, const HalfPlane& h) {
    Polygon kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const PlanePoint p = polygon[i];
        const PlanePoint q = polygon[(i + 1) % polygon.size()];
        const double overP = dot(h.normal, p) - h.limit;
        const double overQ = dot(h.normal, q) - h.limit;
        if (overP <= 0.0) {
            kept.push_back(p);
        }
        if ((overP < 0.0 && overQ > 0.0) || (overP > 0.0 && overQ < 0.0)) {
            const double t = overP / (overP - overQ);
            kept.push_back({p.x + t * (q.x - p.x), p.z + t * (q.z - p.z)});
        }
    }
    return kept;
}

// A rectangle of gridSide x gridSide cells, its sides along `along` and its
// normal.
struct Grid {
    PlanePoint origin;  // the corner where both cell indices are 0
    PlanePoint along;   // unit
    PlanePoint across;  // unit, square to `along`
    double alongSize;   // of one cell
    double acrossSize;

    PlanePoint centre(int i, int j) const {
        const double a = (i + 0.5) * alongSize;
        const double b = (j + 0.5) * acrossSize;
        return {origin.x + a * along.x + b * across.x, origin.z + a * along.z + b * across.z};
    }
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

Grid gridOver(PlanePoint along, Extent a, Extent b) {
    const PlanePoint across{-along.z, along.x};
    const PlanePoint origin{a.low * along.x + b.low * across.x, a.low * along.z + b.low * across.z};
    return {origin, along, across, (a.high - a.low) / gridSide, (b.high - b.low) / gridSide};
}

// The direction of the polygon's longest diagonal: the region's long axis.
PlanePoint longAxis(const Polygon& polygon) {
    PlanePoint longest{1.0, 0.0};
    double most = 0.0;
    for (const PlanePoint p : polygon) {
        for (const PlanePoint q : polygon) {
            const PlanePoint d{q.x - p.x, q.z - p.z};
            const double square = dot(d, d);
            if (square > most) {
                most = square;
                longest = d;
            }
        }
    }
    const double length = std::sqrt(most);
    return length > 0.0 ? PlanePoint{longest.x / length, longest.z / length} : longest;
}

struct Cell {
    PlanePoint centre;
    double weight;
};

class Region {
  public:
    explicit Region(const std::vector<NotedThrow>& noted) {
        for (const NotedThrow& n : noted) {
            throws_.push_back(throwOf(n));
            for (const HalfPlane& h : boundsOf(throws_.back())) {
                bounds_.push_back(h);
            }
        }
    }

    // Where every throw allows points: empty when nowhere, touching the
    // square around the newest spot when without bound.
    Polygon allowed(bool& bounded) const {
        const Box& newest = throws_.back().spot;
        const double cx = newest.x0 / 2.0 + newest.x1 / 2.0;
        const double cz = newest.z0 / 2.0 + newest.z1 / 2.0;
        const Box square{cx - reach, cx + reach, cz - reach, cz + reach};
        Polygon polygon{{square.x0, square.z0},
                        {square.x1, square.z0},
                        {square.x1, square.z1},
                        {square.x0, square.z1}};
        for (const HalfPlane& h : bounds_) {
            polygon = clip(polygon, h);
        }
        bounded = std::none_of(polygon.begin(), polygon.end(), [&square](PlanePoint p) {
            return p.x == square.x0 || p.x == square.x1 || p.z == square.z0 || p.z == square.z1;
        });
        return polygon;
    }

    double weightAt(PlanePoint p) const {
        for (const HalfPlane& h : bounds_) {
            if (!holds(h, p)) {
                return 0.0;
            }
        }
        double weight = 1.0;
        for (const Throw& t : throws_) {
            weight *= likelihood(t, p);
            if (weight == 0.0) {
                break;
            }
        }
        return weight;
    }

    // The cells of `grid` with weight.
    std::vector<Cell> weigh(const Grid& grid) const {
        std::vector<Cell> cells;
        for (int i = 0; i < gridSide; ++i) {
            for (int j = 0; j < gridSide; ++j) {
                const PlanePoint c = grid.centre(i, j);
                const double w = weightAt(c);
                if (w > 0.0) {
                    cells.push_back({c, w});
                }
            }
        }
        return cells;
    }

  private:
    std::vector<Throw> throws_;
    std::vector<HalfPlane> bounds_;
};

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
std::vector<PlanePoint> samplesOf(const std::vector<Cell>& cells, double total, const Grid& grid) {
    std::vector<PlanePoint> samples;
    Jitter jitter;
    double passed = 0.0;
    int next = 0;
    for (const Cell& cell : cells) {
        passed += cell.weight;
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

StrongholdEstimate summarise(const std::vector<Cell>& cells, const Grid& grid) {
    double total = 0.0;
    double sumX = 0.0;
    double sumZ = 0.0;
    for (const Cell& cell : cells) {
        total += cell.weight;
        sumX += cell.weight * cell.centre.x;
        sumZ += cell.weight * cell.centre.z;
    }
    StrongholdEstimate estimate;
    estimate.kind = EstimateKind::located;
    estimate.at = {sumX / total, sumZ / total};
    // Cells by distance from the estimate, until 9 tenths of the weight.
    std::vector<std::pair<double, double>> byDistance;
    byDistance.reserve(cells.size());
    for (const Cell& cell : cells) {
        const double dx = cell.centre.x - estimate.at.x;
        const double dz = cell.centre.z - estimate.at.z;
        byDistance.emplace_back(dx * dx + dz * dz, cell.weight);
    }
    std::sort(byDistance.begin(), byDistance.end());
    double within = 0.0;
    for (const auto& [square, weight] : byDistance) {
        within += weight;
        if (within >= 0.9 * total) {
            estimate.nineInTen = std::ceil(std::sqrt(square));
            break;
        }
    }
    estimate.longest = principalAxis(cells, estimate.at);
    estimate.samples = samplesOf(cells, total, grid);
    return estimate;
}

StrongholdEstimate noFit() {
    StrongholdEstimate estimate;
    estimate.kind = EstimateKind::noFit;
    return estimate;
}

}  // namespace

bool flightFits(const NotedThrow& noted) {
    if (noted.facing) {
        return true;
    }
    const Box spot = boxOf(noted.ranges.fromX, noted.ranges.fromZ);
    const Box hover = boxOf(noted.ranges.eyeX, noted.ranges.eyeZ);
    // The nearest and farthest the two boxes come to each other.
    const auto gap = [](double low0, double high0, double low1, double high1) {
        return std::max({0.0, low1 - high0, low0 - high1});
    };
    const auto span = [](double low0, double high0, double low1, double high1) {
        return std::max(high1 - low0, high0 - low1);
    };
    const double nearX = gap(spot.x0, spot.x1, hover.x0, hover.x1);
    const double nearZ = gap(spot.z0, spot.z1, hover.z0, hover.z1);
    const double farX = span(spot.x0, spot.x1, hover.x0, hover.x1);
    const double farZ = span(spot.z0, spot.z1, hover.z0, hover.z1);
    return nearX * nearX + nearZ * nearZ <= longestFlight * longestFlight &&
           farX * farX + farZ * farZ >= shortestFlight * shortestFlight;
}

StrongholdEstimate estimateStronghold(const std::vector<NotedThrow>& throws) {
    if (throws.size() < 2) {
        return {};
    }
    if (!std::all_of(throws.begin(), throws.end(), flightFits)) {
        return noFit();
    }
    const Region region(throws);
    bool bounded = false;
    const Polygon polygon = region.allowed(bounded);
    if (polygon.empty()) {
        return noFit();
    }
    if (!bounded) {
        return {};
    }
    // A coarse pass over the region's bounding rectangle finds where the
    // weight is; a second pass over just that measures it.
    const PlanePoint along = longAxis(polygon);
    const PlanePoint across{-along.z, along.x};
    const auto vertex = [](PlanePoint p) { return p; };
    const Extent a = extentOf(polygon, along, vertex);
    const Extent b = extentOf(polygon, across, vertex);
    const Grid coarse = gridOver(along, a, b);
    const std::vector<Cell> weighted = region.weigh(coarse);
    if (weighted.empty()) {
        return noFit();
    }
    // A cell's worth of room around the weighted centres: the weight may
    // reach almost a cell beyond them.
    const auto centre = [](const Cell& cell) { return cell.centre; };
    const Extent weightedA = extentOf(weighted, along, centre);
    const Extent weightedB = extentOf(weighted, across, centre);
    const Extent fineA{std::max(a.low, weightedA.low - coarse.alongSize),
                       std::min(a.high, weightedA.high + coarse.alongSize)};
    const Extent fineB{std::max(b.low, weightedB.low - coarse.acrossSize),
                       std::min(b.high, weightedB.high + coarse.acrossSize)};
    const Grid fine = gridOver(along, fineA, fineB);
    const std::vector<Cell> cells = region.weigh(fine);
    if (cells.empty()) {
        return noFit();
    }
    return summarise(cells, fine);
}

Reconciled reconcileThrows(const std::vector<NotedThrow>& throws) {
    Reconciled result{estimateStronghold(throws), std::nullopt, {}};
    if (result.estimate.kind != EstimateKind::noFit || throws.size() < 3) {
        return result;
    }
    std::optional<StrongholdEstimate> withoutSuspect;
    for (std::size_t k = 0; k < throws.size(); ++k) {
        std::vector<NotedThrow> others = throws;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
        StrongholdEstimate estimate = estimateStronghold(others);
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
