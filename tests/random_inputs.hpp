#ifndef EYELINE_TESTS_RANDOM_INPUTS_HPP
#define EYELINE_TESTS_RANDOM_INPUTS_HPP

// Random operands and throws for comparing Extended with other arithmetic.

#include <cstdint>
#include <random>

#include "bits.hpp"
#include "extended.hpp"
#include "sight_lines.hpp"

namespace eyeline::test_inputs {

// Random values, drawn straight from the engine's bits so that the sequence
// is the same with every standard library.
class Source {
  public:
    std::uint64_t bits() { return engine_(); }
    std::uint64_t below(std::uint64_t n) { return bits() % n; }

    float floatFromBits() { return test_bits::floatFromBits(static_cast<std::uint32_t>(bits())); }

    // A block coordinate as the game shows it: up to 30 million, three
    // decimals.
    float coordinate() {
        const auto thousandths = static_cast<double>(below(60'000'000'000ULL)) - 30'000'000'000.0;
        return static_cast<float>(thousandths / 1000.0);
    }

    float step() { return static_cast<float>(static_cast<double>(below(40'000)) / 1000.0 - 20.0); }

    float smallInteger() { return static_cast<float>(static_cast<int>(below(21)) - 10); }

    Extended canonical(std::uint16_t field) {
        std::uint64_t significand = bits();
        if (field == 0) {
            significand &= ~Extended::integerBit;
        } else {
            significand |= Extended::integerBit;
        }
        if (field == Extended::maxExponentField && below(4) == 0) {
            significand = Extended::integerBit;  // infinity now and then
        }
        return Extended::fromFields((bits() & 1U) != 0, field, significand);
    }

    Extended operand() {
        static constexpr std::uint16_t edges[] = {0,      1,      2,      0x3FFE, 0x3FFF,
                                                  0x4000, 0x7FFD, 0x7FFE, 0x7FFF};
        switch (below(5)) {
            case 0:
                return Extended(coordinate());
            case 1:
                return Extended(floatFromBits());
            case 2:
                return canonical(static_cast<std::uint16_t>(below(0x8000)));
            case 3:
                return canonical(edges[below(sizeof edges / sizeof edges[0])]);
            default:  // near the float range's edges, where conversions round
                return canonical(
                    static_cast<std::uint16_t>(0x3F60 + below(0x30) + (bits() & 1U ? 0x100 : 0)));
        }
    }

    // Often close to a, so that subtraction cancels.
    Extended partnerOf(Extended a) {
        if (below(3) != 0 || a.exponentField() == 0 || a.exponentField() >= 0x7FFE) {
            return operand();
        }
        const auto field = static_cast<std::uint16_t>(a.exponentField() - below(2));
        const std::uint64_t significand = (a.significand() + below(7) - 3) | Extended::integerBit;
        return Extended::fromFields((bits() & 1U) != 0, field, significand);
    }

    // The eye hovers up to 20 blocks from the throwing spot.
    Observation realThrow() {
        const float x = coordinate();
        const float z = coordinate();
        const float dx = step();
        const float dz = step();
        return {{x, z}, {x + dx, z + dz}};
    }

    Observation observation() {
        switch (below(4)) {
            case 0:
                return realThrow();
            case 1:  // small whole numbers: parallel, north-south and repeated points
                return {{smallInteger(), smallInteger()}, {smallInteger(), smallInteger()}};
            case 2:
                return {{coordinate(), coordinate()}, {coordinate(), coordinate()}};
            default:
                return {{floatFromBits(), floatFromBits()}, {floatFromBits(), floatFromBits()}};
        }
    }

  private:
    std::mt19937_64 engine_{20261212U};
};

}  // namespace eyeline::test_inputs

#endif
