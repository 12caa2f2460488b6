#ifndef EYELINE_HUNT_CHUNK_LATTICE_HPP
#define EYELINE_HUNT_CHUNK_LATTICE_HPP

// The blocks an eye can point at: one in each chunk, which one by the
// game's version. No input, no output.

#include <cstdint>

#include "entry_ranges.hpp"

namespace eyeline {

// The side of a chunk, in blocks.
inline constexpr double chunkSize = 16.0;

// Which block of its chunk an eye flies toward, by the game's version.
enum class GameVersion {
    // Before 1.19: block (16 cx + 8, 16 cz + 8).
    before119,
    // From 1.19: the chunk's corner, block (16 cx, 16 cz).
    from119,
    // Either: each chunk's two blocks weighed, as likely as each other. A
    // wrong guess cannot send anyone to the wrong chunk.
    notSure,
};

struct Chunk {
    std::int32_t x;
    std::int32_t z;
    bool operator==(const Chunk& other) const { return x == other.x && z == other.z; }
    bool operator!=(const Chunk& other) const { return !(*this == other); }
};

// The chunk that holds block (x, z), and a chunk's target block by version.
Chunk chunkHolding(double x, double z);
PlanePoint targetOf(Chunk chunk, bool corner);

}  // namespace eyeline

#endif
