#ifndef EYELINE_FIXED_DRAWS_HPP
#define EYELINE_FIXED_DRAWS_HPP

// SplitMix64 from a fixed seed: small, fast and defined by integer
// arithmetic alone, so every platform draws the same values in every run.
// The standard library's distributions are not specified to that degree.
// Internal to the library: not installed.

#include <cstdint>

namespace eyeline {

class FixedDraws {
  public:
    // A value in [0, 1): the top 53 bits of the next output.
    double unit() { return static_cast<double>(next() >> 11U) * 0x1.0p-53; }

  private:
    std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15U;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9U;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBU;
        return z ^ (z >> 31U);
    }

    std::uint64_t state_ = 0x65796C696E65U;
};

}  // namespace eyeline

#endif
