/*
 * Maps a block to the chunk holding it, and a chunk to the block an eye flies toward.
 */
#include "chunk_lattice.hpp"

#include <cmath>

namespace eyeline {

// Floor rather than truncation keeps negative blocks right: x = -1 gives chunk -1, not 0.
Chunk chunkHolding(double x, double z) {
    return {static_cast<std::int32_t>(std::floor(x / chunkSize)),
            static_cast<std::int32_t>(std::floor(z / chunkSize))};
}

PlanePoint targetOf(Chunk chunk, bool corner) {
    // Not corner means the block 8 in on each axis, so chunk (2, -3) gives (40, -40).
    const double offset = corner ? 0.0 : chunkSize / 2.0;
    return {chunkSize * chunk.x + offset, chunkSize * chunk.z + offset};
}

}  // namespace eyeline
