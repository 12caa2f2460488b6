#include "chunk_posterior.hpp"

#include <algorithm>
#include <cmath>

#include "portable_math.hpp"
#include "search_region.hpp"

namespace eyeline {

namespace {

std::vector<PlanePoint> spotsOf(const std::vector<NotedThrow>& throws) {
    std::vector<PlanePoint> spots;
    spots.reserve(throws.size());
    for (const NotedThrow& t : throws) {
        spots.push_back({t.ranges.fromX.low / 2.0 + t.ranges.fromX.high / 2.0,
                         t.ranges.fromZ.low / 2.0 + t.ranges.fromZ.high / 2.0});
    }
    return spots;
}

constexpr double chunkArea = chunkSize * chunkSize;
constexpr std::size_t fewerWedges = 4;

std::vector<bool> blocksOf(GameVersion version) {
    switch (version) {
        case GameVersion::before119:
            return {false};
        case GameVersion::from119:
            return {true};
        case GameVersion::notSure:
            break;
    }
    return {false, true};
}

// The least and most z of a convex polygon's edges at x, if it reaches x.
bool spanAt(const Polygon& polygon, double x, double& low, double& high) {
    bool found = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const PlanePoint p = polygon[i];
        const PlanePoint q = polygon[(i + 1) % polygon.size()];
        if ((p.x - x) * (q.x - x) > 0.0 || p.x == q.x) {
            continue;
        }
        const double z = p.z + (x - p.x) / (q.x - p.x) * (q.z - p.z);
        low = found ? std::min(low, z) : z;
        high = found ? std::max(high, z) : z;
        found = true;
    }
    return found;
}

std::int32_t ceilChunk(double v, double offset) {
    return static_cast<std::int32_t>(std::ceil((v - offset) / chunkSize));
}
std::int32_t floorChunk(double v, double offset) {
    return static_cast<std::int32_t>(std::floor((v - offset) / chunkSize));
}

// Every chunk whose target block (at `offset` in it) lies in the polygon.
void chunksWithin(const Polygon& polygon, double offset, std::vector<Chunk>& chunks) {
    if (polygon.size() < 3) {
        return;
    }
    double west = polygon[0].x;
    double east = polygon[0].x;
    for (const PlanePoint p : polygon) {
        west = std::min(west, p.x);
        east = std::max(east, p.x);
    }
    for (std::int32_t cx = ceilChunk(west, offset); cx <= floorChunk(east, offset); ++cx) {
        double low = 0.0;
        double high = 0.0;
        if (!spanAt(polygon, chunkSize * cx + offset, low, high)) {
            continue;
        }
        for (std::int32_t cz = ceilChunk(low, offset); cz <= floorChunk(high, offset); ++cz) {
            chunks.push_back({cx, cz});
        }
    }
}

}  // namespace

ChunkPosterior::ChunkPosterior(const std::vector<NotedThrow>& throws, GameVersion version,
                               PriorShape prior)
    : blocks_(blocksOf(version)), prior_(prior, priorCentreOf(throws), spotsOf(throws)) {
    readings_.reserve(throws.size());
    for (const NotedThrow& t : throws) {
        readings_.emplace_back(t);
    }
    gatherCandidates();
    weigh();
}

ChunkPosterior::ChunkPosterior(const ChunkPosterior& flat, PriorShape prior)
    : readings_(flat.readings_),
      blocks_(flat.blocks_),
      prior_(prior, flat.prior_.centre(), flat.prior_.spots()),
      chunks_(flat.chunks_) {
    keepThosePossible();
    weigh();
}

PlanePoint ChunkPosterior::block(std::size_t c, std::size_t b) const {
    return targetOf(chunks_[c], blocks_[b]);
}

// Where two throws' wedges meet, for every pair: a chunk fitting fewer
// throws needs two slips or more, and the weight away from the candidates
// counts it.
void ChunkPosterior::gatherCandidates() {
    for (std::size_t i = 0; i < readings_.size(); ++i) {
        for (std::size_t j = i + 1; j < readings_.size(); ++j) {
            if (readings_[i].wedge().empty() || readings_[j].wedge().empty()) {
                continue;
            }
            std::vector<const HalfPlane*> bounds;
            for (const std::size_t k : {i, j}) {
                for (const HalfPlane& h : readings_[k].wedge()) {
                    bounds.push_back(&h);
                }
            }
            const Polygon region = regionWithin(prior_.centre(), bounds);
            for (const bool corner : blocks_) {
                chunksWithin(region, corner ? 0.0 : chunkSize / 2.0, chunks_);
            }
        }
    }
    const auto before = [](const Chunk& a, const Chunk& b) {
        return a.x != b.x ? a.x < b.x : a.z < b.z;
    };
    std::sort(chunks_.begin(), chunks_.end(), before);
    chunks_.erase(std::unique(chunks_.begin(), chunks_.end()), chunks_.end());
    // Outside the prior's disk nothing is weighed.
    chunks_.erase(std::remove_if(chunks_.begin(), chunks_.end(),
                                 [this](const Chunk& c) {
                                     return !prior_.mayHold(targetOf(c, blocks_.back())) &&
                                            !prior_.mayHold(targetOf(c, blocks_.front()));
                                 }),
                  chunks_.end());
    keepThoseMostFit();
    keepThosePossible();
}

// The prior at each block of the chunks left, each once: where it weighs
// the stronghold nearest to the spots, the costliest part. A chunk where
// it is 0 at every block is left out.
void ChunkPosterior::keepThosePossible() {
    const std::size_t perChunk = blocks_.size();
    priors_.assign(chunks_.size() * perChunk, 0.0);
    std::size_t kept = 0;
    for (const Chunk chunk : chunks_) {
        bool possible = false;
        for (std::size_t b = 0; b < perChunk; ++b) {
            const double p = prior_.at(targetOf(chunk, blocks_[b]));
            priors_[kept * perChunk + b] = p;
            possible = possible || p > 0.0;
        }
        if (possible) {
            chunks_[kept++] = chunk;
        }
    }
    chunks_.resize(kept);
    priors_.resize(kept * perChunk);
}

std::size_t ChunkPosterior::wedgesHolding(Chunk c) const {
    std::size_t most = 0;
    for (const bool corner : blocks_) {
        const PlanePoint p = targetOf(c, corner);
        std::size_t count = 0;
        for (const ThrowReading& r : readings_) {
            count += std::all_of(r.wedge().begin(), r.wedge().end(),
                                 [p](const HalfPlane& h) { return holds(h, p); })
                         ? 1
                         : 0;
        }
        most = std::max(most, count);
    }
    return most;
}

// A chunk held by more than fewerWedges fewer wedges than the best is left
// out, and with it most of the work of many wide wedges: within a wedge a
// throw's odds against a slip run to tens or thousands, outside it under
// reachOdds. In simulated hunts with typed facings, whose tails are widest,
// leaving out such chunks changed no answer, where leaving out those 3
// fewer did.
void ChunkPosterior::keepThoseMostFit() {
    std::vector<std::size_t> counts(chunks_.size());
    std::size_t most = 0;
    for (std::size_t c = 0; c < chunks_.size(); ++c) {
        counts[c] = wedgesHolding(chunks_[c]);
        most = std::max(most, counts[c]);
    }
    std::size_t kept = 0;
    for (std::size_t c = 0; c < chunks_.size(); ++c) {
        if (counts[c] + fewerWedges >= most) {
            chunks_[kept++] = chunks_[c];
        }
    }
    chunks_.resize(kept);
}

void ChunkPosterior::weigh() {
    const std::size_t n = readings_.size();
    const std::size_t count = chunks_.size() * blocks_.size();
    terms_.assign(count * n, 1.0);
    factors_.assign(n, 1.0);
    for (std::size_t i = 0; i < count; ++i) {
        const PlanePoint p = block(i / blocks_.size(), i % blocks_.size());
        for (std::size_t k = 0; k < n; ++k) {
            const double term = readings_[k].oddsAt(p) + 1.0;
            terms_[i * n + k] = term;
            factors_[k] = std::max(factors_[k], term);
        }
    }
    // Each throw's terms scaled to at most 1, so that many throws' product
    // stays within a double's range.
    double scale = 1.0;
    for (double& f : factors_) {
        f = 1.0 / f;
        scale *= f;
    }
    all_.assign(count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        double w = priors_[i];
        for (std::size_t k = 0; k < n; ++k) {
            w *= terms_[i * n + k] * factors_[k];
        }
        all_[i] = w;
    }
    scale_ = scale;
    noneFits_ = prior_.total() / chunkArea * scale;
    oneFits_.assign(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        const ThrowReading& r = readings_[k];
        // A sight line's odds, integrated across it, come to the odds
        // against a slip over the whole circle.
        oneFits_[k] = (1.0 - r.slipShare()) / r.slipShare() * 2.0 * pi *
                      prior_.alongRay(r.spot(), r.direction()) / chunkArea * scale;
    }
}

double ChunkPosterior::blockWeight(std::size_t i, std::size_t left) const {
    if (left >= readings_.size()) {
        return all_[i];
    }
    return all_[i] / (terms_[i * readings_.size() + left] * factors_[left]);
}

ChunkPosterior::Weights ChunkPosterior::weights(std::size_t left) const {
    const std::size_t perChunk = blocks_.size();
    Weights w;
    w.block.resize(all_.size());
    w.chunk.assign(chunks_.size(), 0.0);
    for (std::size_t i = 0; i < all_.size(); ++i) {
        w.block[i] = blockWeight(i, left);
        w.chunk[i / perChunk] += w.block[i] / static_cast<double>(perChunk);
    }
    const bool leftOut = left < readings_.size();
    w.elsewhere = noneFits_;
    for (std::size_t k = 0; k < oneFits_.size(); ++k) {
        w.elsewhere += k == left ? 0.0 : oneFits_[k];
    }
    if (leftOut) {
        w.elsewhere /= factors_[left];
    }
    w.total = w.elsewhere;
    for (const double c : w.chunk) {
        w.total += c;
    }
    return w;
}

double ChunkPosterior::evidence() const {
    return weights(readings_.size()).total / scale_ / prior_.total();
}

std::vector<double> ChunkPosterior::slipChances() const {
    const std::size_t n = readings_.size();
    const Weights every = weights(n);
    std::vector<double> chances(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        double slipped = noneFits_;
        for (std::size_t j = 0; j < n; ++j) {
            slipped += j == k ? 0.0 : oneFits_[j];
        }
        for (std::size_t i = 0; i < all_.size(); ++i) {
            slipped += all_[i] / terms_[i * n + k] / static_cast<double>(blocks_.size());
        }
        chances[k] = every.total > 0.0 ? slipped / every.total : 1.0;
    }
    return chances;
}

bool ChunkPosterior::othersMeet(std::size_t left) const {
    const std::size_t n = readings_.size();
    for (std::size_t i = 0; i < all_.size(); ++i) {
        bool fits = true;
        for (std::size_t k = 0; k < n && fits; ++k) {
            // Odds of 1 or more: a term of 2 or more.
            fits = k == left || terms_[i * n + k] >= 2.0;
        }
        if (fits) {
            return true;
        }
    }
    return false;
}

}  // namespace eyeline
