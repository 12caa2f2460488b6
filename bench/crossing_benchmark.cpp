// The crossing with Extended, the portable arithmetic the program uses,
// against the same formulas in the hardware's long double.

#include <benchmark/benchmark.h>

#include <vector>

#include "crossing.hpp"
#include "extended.hpp"
#include "random_inputs.hpp"

namespace {

using eyeline::Observation;

struct ThrowPair {
    Observation first;
    Observation second;
};

std::vector<ThrowPair> realThrows() {
    eyeline::test_inputs::Source source;
    std::vector<ThrowPair> pairs(1024);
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

BENCHMARK_TEMPLATE(crossing, eyeline::Extended);
BENCHMARK_TEMPLATE(crossing, long double);

}  // namespace

BENCHMARK_MAIN();
