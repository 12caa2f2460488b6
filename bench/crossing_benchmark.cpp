// Extended, the portable arithmetic the program uses, against the
// hardware's long double: each operation on random normal operands, and
// the whole crossing on realistic throws. Where long double is x87's
// format the two compute the same bits, so the times compare like with like.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bits.hpp"
#include "crossing.hpp"
#include "extended.hpp"
#include "random_inputs.hpp"

namespace {

using eyeline::Extended;
using eyeline::Observation;

constexpr std::size_t batch = 1024;

// Normal values of either sign with magnitudes within 2^±32 of 1, so that
// no result overflows, underflows or meets a special case.
std::vector<Extended> normalOperands() {
    eyeline::test_inputs::Source source;
    std::vector<Extended> values(batch);
    for (Extended& v : values) {
        const auto field =
            static_cast<std::uint16_t>(Extended::exponentBias - 32 + source.below(65));
        v = Extended::fromFields((source.bits() & 1U) != 0, field,
                                 source.bits() | Extended::integerBit);
    }
    return values;
}

template <typename Number>
std::vector<Number> operandsAs();

template <>
std::vector<Extended> operandsAs<Extended>() {
    return normalOperands();
}

template <>
std::vector<long double> operandsAs<long double>() {
    std::vector<long double> values;
    for (const Extended v : normalOperands()) {
        values.push_back(eyeline::test_bits::toHardware(v));
    }
    return values;
}

// Each operation on neighbouring pairs of the batch: independent, as in
// the crossing, where most operations do not wait on each other.
template <typename Number, char operation>
void operationOn(benchmark::State& state) {
    const std::vector<Number> values = operandsAs<Number>();
    for (auto _ : state) {
        for (std::size_t i = 0; i + 1 < values.size(); ++i) {
            benchmark::DoNotOptimize(
                eyeline::test_bits::applyOperation(operation, values[i], values[i + 1]));
        }
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<benchmark::IterationCount>(values.size() - 1));
}

struct ThrowPair {
    Observation first;
    Observation second;
};

std::vector<ThrowPair> realThrows() {
    eyeline::test_inputs::Source source;
    std::vector<ThrowPair> pairs(batch);
    for (ThrowPair& pair : pairs) {
        pair.first = source.realThrow();
        pair.second = source.realThrow();
    }
    return pairs;
}

template <typename Number>
void crossing(benchmark::State& state) {
    const std::vector<ThrowPair> pairs = realThrows();
    for (auto _ : state) {
        for (const ThrowPair& pair : pairs) {
            benchmark::DoNotOptimize(
                eyeline::detail::crossSightLines<Number>(pair.first, pair.second));
        }
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<benchmark::IterationCount>(pairs.size()));
}

// clang-format off
BENCHMARK_TEMPLATE(operationOn, Extended, '+');
BENCHMARK_TEMPLATE(operationOn, long double, '+');
BENCHMARK_TEMPLATE(operationOn, Extended, '-');
BENCHMARK_TEMPLATE(operationOn, long double, '-');
BENCHMARK_TEMPLATE(operationOn, Extended, '*');
BENCHMARK_TEMPLATE(operationOn, long double, '*');
BENCHMARK_TEMPLATE(operationOn, Extended, '/');
BENCHMARK_TEMPLATE(operationOn, long double, '/');
BENCHMARK_TEMPLATE(crossing, Extended);
BENCHMARK_TEMPLATE(crossing, long double);
// clang-format on

}  // namespace

BENCHMARK_MAIN();
