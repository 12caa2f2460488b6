#include "chunk_hunt.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "chunk_posterior.hpp"
#include "next_throw.hpp"
#include "portable_math.hpp"

namespace eyeline {

namespace {

// A throw more likely a slip than not is named once this many others place
// the stronghold without it; fewer cannot tell it from each of them.
constexpr std::size_t namingOthers = 3;
// A throw at least this likely a slip is among those that may be wrong.
constexpr double suspectChance = 0.1;
// Beyond this share of the weight away from the candidates, the throws
// do not bound the stronghold: their lines are too near parallel.
constexpr double unboundedShare = 0.5;
// How near beside the region the next throw may be: after a facing,
// nearer than nearestBesideByFacing, for the chunks a sharp line from
// close by passes are few. In simulated hunts, 40 rather than 150
// blocks took 3.70 eyes for honest facings at 0.3 against 3.87, and 4.08
// against 4.61 for facings typed without the pitch.
constexpr double nearestByFacing = 40.0;
// The share of the weight that the stated distance holds.
constexpr double heldShare = 0.9;

// Whether weight i goes before weight j: the higher, or of two alike
// (within tieMargin), the one `first` says.
template <typename First>
bool goesBefore(const std::vector<double>& weights, std::size_t i, std::size_t j, First first) {
    if (clearlyAbove(weights[i], weights[j]) || clearlyAbove(weights[j], weights[i])) {
        return weights[i] > weights[j];
    }
    return first(i, j);
}

// The index of the highest weight; of weights alike, the one `first` puts
// first.
template <typename First>
std::size_t mostLikely(const std::vector<double>& weights, First first) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < weights.size(); ++i) {
        best = goesBefore(weights, i, best, first) ? i : best;
    }
    return best;
}

// Of alike throws' chances, the first throw's.
std::size_t mostLikely(const std::vector<double>& weights) {
    return mostLikely(weights, [](std::size_t i, std::size_t j) { return i < j; });
}

// Of chunks alike, the one farther south, then farther east, as for spots
// (preferredOf).
auto chunkFirst(const ChunkPosterior& posterior) {
    return [&chunks = posterior.chunks()](std::size_t i, std::size_t j) {
        return chunks[i].z != chunks[j].z ? chunks[i].z > chunks[j].z : chunks[i].x > chunks[j].x;
    };
}

std::size_t mostLikelyChunk(const ChunkPosterior& posterior, const std::vector<double>& weights) {
    return mostLikely(weights, chunkFirst(posterior));
}

// The posterior as a region, for the rules of the next spot: its mean,
// the distance that holds heldShare of it, and its long axis; none where
// the throws do not bound it.
std::optional<RegionSummary> summaryOf(const ChunkPosterior& posterior,
                                       const ChunkPosterior::Weights& weights) {
    RegionSummary e;
    const std::size_t perChunk = posterior.blocksPerChunk();
    double sum = 0.0;
    double x = 0.0;
    double z = 0.0;
    for (std::size_t i = 0; i < weights.block.size(); ++i) {
        const PlanePoint p = posterior.block(i / perChunk, i % perChunk);
        sum += weights.block[i];
        x += weights.block[i] * p.x;
        z += weights.block[i] * p.z;
    }
    if (!(sum > 0.0) || weights.elsewhere > unboundedShare * weights.total) {
        return std::nullopt;
    }
    e.at = {x / sum, z / sum};
    double xx = 0.0;
    double xz = 0.0;
    double zz = 0.0;
    std::vector<std::pair<double, double>> byDistance;
    byDistance.reserve(weights.block.size());
    for (std::size_t i = 0; i < weights.block.size(); ++i) {
        const PlanePoint p = posterior.block(i / perChunk, i % perChunk);
        const double dx = p.x - e.at.x;
        const double dz = p.z - e.at.z;
        const double w = weights.block[i] / sum;
        xx += w * dx * dx;
        xz += w * dx * dz;
        zz += w * dz * dz;
        byDistance.emplace_back(dx * dx + dz * dz, w);
    }
    const double angle = portableAtan2Degrees(2.0 * xz, xx - zz) / 2.0;
    const SineCosine sc = portableSineCosineDegrees(angle);
    e.longest = {sc.cosine, sc.sine};
    std::sort(byDistance.begin(), byDistance.end());
    double held = 0.0;
    for (const auto& [square, w] : byDistance) {
        held += w;
        e.nineInTen = std::sqrt(square);
        if (held >= heldShare) {
            break;
        }
    }
    e.nineInTen = std::ceil(e.nineInTen);
    return e;
}

std::vector<ChunkChance> topOf(const ChunkPosterior& posterior,
                               const ChunkPosterior::Weights& weights) {
    std::vector<std::size_t> order(weights.chunk.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::size_t listed = std::min(listedChunks, order.size());
    std::partial_sort(
        order.begin(), order.begin() + static_cast<std::ptrdiff_t>(listed), order.end(),
        [&weights](std::size_t a, std::size_t b) { return weights.chunk[a] > weights.chunk[b]; });
    // Chunks alike in weight in the fixed order, whatever their last bits:
    // the listed few, one insertion pass.
    const auto first = chunkFirst(posterior);
    for (std::size_t i = 1; i < listed; ++i) {
        for (std::size_t j = i; j > 0 && goesBefore(weights.chunk, order[j], order[j - 1], first);
             --j) {
            std::swap(order[j], order[j - 1]);
        }
    }
    std::vector<ChunkChance> top;
    for (std::size_t i = 0; i < listed; ++i) {
        top.push_back({posterior.chunks()[order[i]], weights.chunk[order[i]] / weights.total});
    }
    return top;
}

// The block of chunk c that the throws favour.
PlanePoint digBlock(const ChunkPosterior& posterior, const ChunkPosterior::Weights& weights,
                    std::size_t c) {
    const std::size_t perChunk = posterior.blocksPerChunk();
    std::size_t best = 0;
    for (std::size_t b = 1; b < perChunk; ++b) {
        // Of two blocks alike, the first.
        best = clearlyAbove(weights.block[c * perChunk + b], weights.block[c * perChunk + best])
                   ? b
                   : best;
    }
    return posterior.block(c, best);
}

// The first throw, newest first, without which the others put another
// chunk on top: it alone puts the top chunk there, slipped or not. Close by
// is not enough: a spread of a few chunks holds a wrong neighbour too.
std::optional<std::size_t> unconfirmedBy(const ChunkPosterior& posterior, std::size_t top) {
    for (std::size_t k = posterior.throwCount(); k-- > 0;) {
        if (mostLikelyChunk(posterior, posterior.weights(k).chunk) != top) {
            return k;
        }
    }
    return std::nullopt;
}

// Names the throw that is likely a slip where the others can tell: at
// least namingOthers of them, which keep the top chunk on top without it.
// Otherwise the suspects are the throws without which the others meet:
// how likely each is to be the slip says little then, for two lines
// crossing at a shallow angle weigh more chunks than two crossing square.
void judgeSlips(const ChunkPosterior& posterior, std::size_t top, ChunkHunt& hunt) {
    hunt.slipChances = posterior.slipChances();
    const std::size_t most = mostLikely(hunt.slipChances);
    if (hunt.slipChances[most] <= 0.5) {
        return;
    }
    if (posterior.throwCount() > namingOthers &&
        mostLikelyChunk(posterior, posterior.weights(most).chunk) == top) {
        hunt.suspect = most;
        return;
    }
    for (std::size_t k = 0; k < posterior.throwCount(); ++k) {
        if (posterior.othersMeet(k)) {
            hunt.suspects.push_back(k);
        }
    }
    if (hunt.suspects.size() == 1) {
        hunt.suspect = hunt.suspects.front();
        hunt.suspects.clear();
        return;
    }
    if (hunt.suspects.empty()) {
        for (std::size_t k = 0; k < hunt.slipChances.size(); ++k) {
            if (hunt.slipChances[k] >= suspectChance) {
                hunt.suspects.push_back(k);
            }
        }
    }
    hunt.verdict = ChunkVerdict::oneOfThese;
}

PlanePoint nextOf(const std::vector<NotedThrow>& throws, const ChunkPosterior& posterior,
                  const ChunkHunt& hunt) {
    if (throws.size() < 2) {
        // After a hover block, the longer walk: in simulated hunts 4.25 eyes
        // against 4.57, and 86% of those 2,000 to 3,000 blocks out pinned
        // within five eyes against 57%. After a facing, whose line is finer,
        // the plain one.
        const SecondSpots second = secondSpots(throws.front());
        return throws.front().facing ? second.left : second.farLeft;
    }
    if (!hunt.whole) {
        return widerSpot(throws);
    }
    if (hunt.verdict == ChunkVerdict::unconfirmed && hunt.dig) {
        const ChunkPosterior::Weights others = posterior.weights(*hunt.suspect);
        return confirmingSpot(throws, *hunt.dig, summaryOf(posterior, others));
    }
    const PlanePoint beside =
        nextSpot(throws, *hunt.whole, throws.back().facing ? nearestByFacing : nearestBeside);
    const PlanePoint standing = spotOf(throws.back().ranges);
    const double dx = beside.x - standing.x;
    const double dz = beside.z - standing.z;
    if (dx * dx + dz * dz > farthestWalkBeside * farthestWalkBeside) {
        return widerSpot(throws);
    }
    return beside;
}

double pinChanceFor(const std::vector<NotedThrow>& throws, const ChunkOptions& options) {
    return throws.size() == 3 ? std::max(options.pinChance, options.pinChanceOfThree)
                              : options.pinChance;
}

// The throws fit one version's target blocks better than the other's by
// these odds or more: in a world of the version set, the other fits so
// much better one time in this many at most.
constexpr double betterFitOdds = 100.0;

// The hunt's answer from `posterior`, weighed for options.version.
ChunkHunt huntOf(const std::vector<NotedThrow>& throws, const ChunkPosterior& posterior,
                 const ChunkOptions& options) {
    ChunkHunt hunt;
    const ChunkPosterior::Weights weights = posterior.weights(posterior.throwCount());
    if (!posterior.chunks().empty() && weights.total > 0.0) {
        hunt.top = topOf(posterior, weights);
        hunt.elsewhere = weights.elsewhere / weights.total;
        const std::size_t top = mostLikelyChunk(posterior, weights.chunk);
        hunt.dig = digBlock(posterior, weights, top);
        hunt.whole = summaryOf(posterior, weights);
        if (throws.size() >= 3) {
            judgeSlips(posterior, top, hunt);
        }
        if (throws.size() >= 3 && hunt.verdict == ChunkVerdict::notYet &&
            hunt.top.front().chance >= pinChanceFor(throws, options)) {
            const std::optional<std::size_t> by = unconfirmedBy(posterior, top);
            hunt.verdict = by ? ChunkVerdict::unconfirmed : ChunkVerdict::pinned;
            if (by) {
                hunt.suspect = by;
            }
        }
    }
    if (hunt.verdict != ChunkVerdict::pinned) {
        hunt.next = nextOf(throws, posterior, hunt);
    }
    return hunt;
}

// How much better the throws fit every chunk's corner than its middle:
// the weight with each chunk at its corner over that at its middle, the
// weight away from the candidates alike in both.
double cornerOdds(const ChunkPosterior& either) {
    const ChunkPosterior::Weights w = either.weights(either.throwCount());
    double middle = w.elsewhere;
    double corner = w.elsewhere;
    for (std::size_t c = 0; c < either.chunks().size(); ++c) {
        middle += w.block[2 * c];
        corner += w.block[2 * c + 1];
    }
    return middle > 0.0 ? corner / middle : 1.0;
}

bool otherFitsBetter(const ChunkPosterior& either, GameVersion set) {
    const double odds = cornerOdds(either);
    return set == GameVersion::before119 ? odds >= betterFitOdds : odds * betterFitOdds <= 1.0;
}

GameVersion otherThan(GameVersion set) {
    return set == GameVersion::before119 ? GameVersion::from119 : GameVersion::before119;
}

// A pin for the version set stands only where weighing both blocks of each
// chunk puts the same chunk on top, as likely as a pin needs: a version set
// wrong then cannot pin a chunk that the stronghold's own block is not in.
// (Taking the pin of both blocks, leaving-one-out included, cost 0.15 eyes
// with the version set right, this 0.04; taking the same top chunk
// alone pinned 7 wrong chunks in 300 hover hunts with the version wrong.)
void holdUnderEither(const std::vector<NotedThrow>& throws, const ChunkPosterior& posterior,
                     const ChunkOptions& options, const ChunkHunt& unsure, ChunkHunt& hunt) {
    if (hunt.verdict != ChunkVerdict::pinned) {
        return;
    }
    if (!unsure.top.empty() && unsure.top.front().chunk == hunt.top.front().chunk &&
        unsure.top.front().chance >= pinChanceFor(throws, options)) {
        return;
    }
    hunt.verdict = ChunkVerdict::notYet;
    hunt.next = unsure.next ? unsure.next : std::optional(nextOf(throws, posterior, hunt));
}

// The aims a player may claim, finest first.
constexpr std::array<double, 4> claimableAims{0.01, 0.03, steadyAim, quickAim};

// The throws with every facing read with `aim` at least.
std::vector<NotedThrow> aimedAt(std::vector<NotedThrow> throws, double aim) {
    for (NotedThrow& t : throws) {
        if (t.facing && t.facing->aim < aim) {
            t.facing->aim = aim;
        }
    }
    return throws;
}

// A coarser aim than the finest claimed, where the throws fit it better by
// betterFitOdds or more: the one they fit best. None where they fit the
// aim claimed, or no facing claims a finer aim than the quick one.
// `claimed`: the throws weighed as claimed, neither version taken.
std::optional<double> coarserFit(const std::vector<NotedThrow>& throws,
                                 const ChunkPosterior& claimed, PriorShape prior) {
    double finest = quickAim;
    for (const NotedThrow& t : throws) {
        finest = t.facing ? std::min(finest, t.facing->aim) : finest;
    }
    if (finest >= quickAim || throws.size() < 2) {
        return std::nullopt;
    }
    double best = claimed.evidence() * betterFitOdds;
    std::optional<double> fitted;
    for (const double aim : claimableAims) {
        if (aim <= finest) {
            continue;
        }
        const double e =
            ChunkPosterior(aimedAt(throws, aim), GameVersion::notSure, prior).evidence();
        if (e >= best) {
            best = e;
            fitted = aim;
        }
    }
    return fitted;
}

// The answer for the throws as read, in the version set.
// `either`: the throws weighed with neither version taken.
ChunkHunt versionedHunt(const std::vector<NotedThrow>& throws, const ChunkOptions& options,
                        const ChunkPosterior& either) {
    ChunkOptions unsureOptions = options;
    unsureOptions.version = GameVersion::notSure;
    ChunkHunt unsure = huntOf(throws, either, unsureOptions);
    if (options.version == GameVersion::notSure) {
        return unsure;
    }
    if (otherFitsBetter(either, options.version)) {
        unsure.betterVersion = otherThan(options.version);
        return unsure;
    }
    const ChunkPosterior posterior(throws, options.version, options.prior);
    ChunkHunt hunt = huntOf(throws, posterior, options);
    holdUnderEither(throws, posterior, options, unsure, hunt);
    return hunt;
}

// The chunk the posterior weighs most, with its chance; of two alike, the
// first.
std::optional<ChunkChance> topChunkOf(const ChunkPosterior& posterior) {
    const ChunkPosterior::Weights w = posterior.weights(posterior.throwCount());
    if (w.chunk.empty() || !(w.total > 0.0)) {
        return std::nullopt;
    }
    const auto top = std::max_element(w.chunk.begin(), w.chunk.end());
    return ChunkChance{posterior.chunks()[static_cast<std::size_t>(top - w.chunk.begin())],
                       *top / w.total};
}

// A pin by the rings' prior stands only where the throws alone, every
// spot within reach alike, put the same chunk on top at a pin's chance
// too: the prior may hasten a pin the throws nearly make, not make one
// they leave open. In simulated hunts with errors from real play and an
// aim of 0.03 claimed, 300 a row, the prior alone pinned 4 wrong chunks,
// with the same chunk on top alone at 90% 4 too, at 97% 3, at 99% 2 (as
// many as without the prior, for 0.25 fewer eyes).
void holdWithoutPlacement(const std::vector<NotedThrow>& throws, const ChunkPosterior& flat,
                          const ChunkPosterior& placed, ChunkHunt& hunt) {
    if (hunt.verdict != ChunkVerdict::pinned || hunt.top.empty()) {
        return;
    }
    const std::optional<ChunkChance> alone = topChunkOf(flat);
    if (alone && alone->chunk == hunt.top.front().chunk && alone->chance >= defaultPinChance) {
        return;
    }
    hunt.verdict = ChunkVerdict::notYet;
    hunt.next = nextOf(throws, placed, hunt);
}

// Whether the throws fit a world placed otherwise far better than the
// rings: where no ring lies within the prior's reach of them, or where
// they cross where no placement has an eye lead from their spots (a world
// the rings do not describe). The flat prior answers those. `placed` and
// `flat`: the throws weighed with each prior, neither version taken.
bool placedOtherwise(const std::vector<NotedThrow>& throws, const ChunkPosterior& placed,
                     const ChunkPosterior& flat) {
    if (!ringsWithinReach(priorCentreOf(throws))) {
        return true;
    }
    return throws.size() >= 2 && placed.evidence() * betterFitOdds < flat.evidence();
}

ChunkHunt fittedHunt(const std::vector<NotedThrow>& throws, const ChunkOptions& given) {
    if (throws.empty()) {
        return ChunkHunt{};
    }
    ChunkOptions options = given;
    const ChunkPosterior flat(throws, GameVersion::notSure, PriorShape::bounded);
    std::optional<ChunkPosterior> placed;
    bool otherwise = false;
    if (options.prior == PriorShape::rings) {
        placed.emplace(flat, PriorShape::rings);
        otherwise = placedOtherwise(throws, *placed, flat);
        if (otherwise) {
            options.prior = PriorShape::bounded;
            placed.reset();
        }
    }
    const ChunkPosterior& either = placed ? *placed : flat;
    const std::optional<double> fitted = coarserFit(throws, either, options.prior);
    if (!fitted) {
        ChunkHunt hunt = versionedHunt(throws, options, either);
        if (placed) {
            holdWithoutPlacement(throws, flat, *placed, hunt);
        }
        hunt.placedOtherwise = otherwise;
        return hunt;
    }
    const std::vector<NotedThrow> aimed = aimedAt(throws, *fitted);
    const ChunkPosterior aimedFlat(aimed, GameVersion::notSure, PriorShape::bounded);
    std::optional<ChunkPosterior> aimedPlaced;
    if (placed) {
        aimedPlaced.emplace(aimedFlat, PriorShape::rings);
    }
    ChunkHunt hunt = versionedHunt(aimed, options, aimedPlaced ? *aimedPlaced : aimedFlat);
    if (aimedPlaced) {
        holdWithoutPlacement(aimed, aimedFlat, *aimedPlaced, hunt);
    }
    hunt.placedOtherwise = otherwise;
    hunt.fittedAim = fitted;
    return hunt;
}

// Whether `hunt` names one throw as wrong, the others placing the
// stronghold without it.
bool namesOne(const ChunkHunt& hunt) {
    return hunt.suspect && hunt.verdict != ChunkVerdict::unconfirmed &&
           hunt.verdict != ChunkVerdict::oneOfThese;
}

std::vector<NotedThrow> throwsAt(const std::vector<NotedThrow>& throws,
                                 const std::vector<std::size_t>& kept) {
    std::vector<NotedThrow> chosen;
    chosen.reserve(kept.size());
    for (const std::size_t k : kept) {
        chosen.push_back(throws[k]);
    }
    return chosen;
}

std::vector<std::size_t> withIndex(std::vector<std::size_t> kept, std::size_t k) {
    kept.insert(std::upper_bound(kept.begin(), kept.end(), k), k);
    return kept;
}

// Whether throw `k`, weighed with `kept` alone, is more likely a slip than
// not.
bool slipsAmong(const std::vector<NotedThrow>& throws, const std::vector<std::size_t>& kept,
                std::size_t k, const ChunkOptions& options) {
    const std::vector<std::size_t> with = withIndex(kept, k);
    const ChunkHunt hunt = fittedHunt(throwsAt(throws, with), options);
    const auto at = static_cast<std::size_t>(std::find(with.begin(), with.end(), k) - with.begin());
    return at < hunt.slipChances.size() && hunt.slipChances[at] > 0.5;
}

// Two throws aimed at another stronghold, or two slips, are named together:
// once one is named, the rest are weighed without it, and while they name
// one of theirs, more likely a slip than not, it is left out too. The rest's
// chunks and region then stand, naming every throw left out, where they are
// sure of themselves: no throw of theirs in doubt, each throw left out more
// likely a slip than not beside them alone, and no pin (the throws left
// out make the rest a choice among several, which a pin must not rest on:
// in simulated real play, pins from the rest pinned wrong chunks). Where to
// throw next stays the whole hunt's, which weighs every throw: leading the
// player by the rest alone pinned a wrong chunk later in 1 of 300 typed
// hunts. Where the one named leaves a pin, or the rest are not sure, that
// one stands alone.
ChunkHunt withEveryMisfitNamed(const std::vector<NotedThrow>& throws, const ChunkOptions& options,
                               ChunkHunt hunt) {
    if (!namesOne(hunt) || hunt.verdict == ChunkVerdict::pinned) {
        return hunt;
    }
    std::vector<std::size_t> kept(throws.size());
    std::iota(kept.begin(), kept.end(), std::size_t{0});
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(*hunt.suspect));
    std::vector<std::size_t> named;
    while (kept.size() >= namingOthers) {
        const ChunkHunt rest = fittedHunt(throwsAt(throws, kept), options);
        if (!namesOne(rest) || !(rest.slipChances.at(*rest.suspect) > 0.5)) {
            break;
        }
        named.push_back(kept[*rest.suspect]);
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(*rest.suspect));
    }
    if (named.empty()) {
        return hunt;
    }
    ChunkHunt rest = fittedHunt(throwsAt(throws, kept), options);
    if (rest.suspect || !rest.suspects.empty() || rest.verdict == ChunkVerdict::oneOfThese ||
        rest.verdict == ChunkVerdict::unconfirmed) {
        return hunt;
    }
    named.push_back(*hunt.suspect);
    for (const std::size_t k : named) {
        if (!slipsAmong(throws, kept, k, options)) {
            return hunt;
        }
    }
    if (rest.verdict == ChunkVerdict::pinned) {
        return hunt;
    }
    named.pop_back();
    std::sort(named.begin(), named.end());
    rest.next = hunt.next;
    rest.suspect = hunt.suspect;
    rest.namedWith = named;
    rest.slipChances = hunt.slipChances;
    return rest;
}

}  // namespace

ChunkHunt chunkHunt(const std::vector<NotedThrow>& throws, const ChunkOptions& options) {
    return withEveryMisfitNamed(throws, options, fittedHunt(throws, options));
}

}  // namespace eyeline
