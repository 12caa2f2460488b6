#ifndef EYELINE_HUNT_CHUNK_POSTERIOR_HPP
#define EYELINE_HUNT_CHUNK_POSTERIOR_HPP

// The chance of each chunk holding the stronghold, from any number of
// throws: the eye flies toward one block of the stronghold's start chunk,
// so the candidates are those blocks, each weighed exactly where it is.
// Internal to the library: not installed. + - * / sqrt and the portable
// functions alone, in a fixed order: the same throws give the same bits on
// every platform.

#include <cstddef>
#include <vector>

#include "chunk_lattice.hpp"
#include "noted_throw.hpp"
#include "reading_model.hpp"
#include "stronghold_prior.hpp"

namespace eyeline {

// The throws weighed at each candidate: every target block within the
// wedges of two throws or more, and the weight everywhere else in sum,
// where at most one throw fits.
class ChunkPosterior {
  public:
    ChunkPosterior(const std::vector<NotedThrow>& throws, GameVersion version, PriorShape prior);
    // The same throws, version and candidates as `flat`, weighed with
    // `prior` instead: quicker than gathering them again. Those where the
    // prior is 0 are left out.
    ChunkPosterior(const ChunkPosterior& flat, PriorShape prior);

    std::size_t throwCount() const { return readings_.size(); }
    const std::vector<Chunk>& chunks() const { return chunks_; }
    // How many target blocks each chunk has here: 1, or 2 when not sure.
    std::size_t blocksPerChunk() const { return blocks_.size(); }
    // Block b of chunk c, b counted as blocksPerChunk says.
    PlanePoint block(std::size_t c, std::size_t b) const;

    // Each chunk's weight, and everything's, with every throw or without
    // throw `left` (none left out when it is throwCount()). Only ratios mean
    // anything.
    struct Weights {
        std::vector<double> chunk;
        // Every candidate's block, for the blocks within a chunk.
        std::vector<double> block;
        double elsewhere = 0.0;
        double total = 0.0;
    };
    Weights weights(std::size_t left) const;

    // How well the model fits the throws: the weight of all of them, every
    // throw's scale undone. Comparable between posteriors of the same
    // throws read with other aims or other priors, slip shares alike.
    double evidence() const;

    // For each throw, the chance that it is a slip.
    std::vector<double> slipChances() const;

    // Whether some target block fits every throw but `left` (none left out
    // when it is throwCount()) better than a slip would: each of them is
    // more likely as noted than slipped there.
    bool othersMeet(std::size_t left) const;

  private:
    void gatherCandidates();
    void keepThoseMostFit();
    void keepThosePossible();
    // How many throws' wedges hold a target block of the chunk, the most of
    // its blocks.
    std::size_t wedgesHolding(Chunk c) const;
    void weigh();
    // The weight of block i without throw `left`.
    double blockWeight(std::size_t i, std::size_t left) const;

    std::vector<ThrowReading> readings_;
    std::vector<bool> blocks_;  // corner or not, for each block of a chunk
    StrongholdPrior prior_;
    std::vector<Chunk> chunks_;
    // The prior at each block, i = c * blocksPerChunk() + b.
    std::vector<double> priors_;
    // For block i = c * blocksPerChunk() + b: each throw's odds plus 1
    // (at i * throwCount() + k), each throw's scale, and the prior times
    // every throw's scaled term.
    std::vector<double> terms_;
    std::vector<double> all_;
    std::vector<double> factors_;
    double scale_ = 1.0;
    // The weight away from the candidates: where every throw slipped, and
    // where only throw k fits.
    double noneFits_ = 0.0;
    std::vector<double> oneFits_;
};

}  // namespace eyeline

#endif
