// What the benchmark programs share: the headless frame time, an engine that keeps the console
// quiet while it is measured, and the counters they report per item and per iteration.
#pragma once

#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace bench {

// Seconds a frame, as headless runs take them.
inline constexpr double kFrame = 1.0 / 60.0;

inline engine::Engine::Options quietEngine(engine::Engine::Options options = {}) {
    engine::Log::setConsoleEnabled(false);
    return options;
}

// The counter `name`: an iteration's time shared among the `items` it handled.
inline void timePerItem(benchmark::State& state, double items, const char* name) {
    state.counters[name] =
        benchmark::Counter(double(state.iterations()) * items,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The counter `name`: heap allocations made since `before`, per iteration.
inline void allocationsPerIteration(benchmark::State& state, long before,
                                    const char* name = "allocations_per_frame") {
    // Counted first: adding a counter allocates a node of the counters' map.
    const long made = testing_support::allocations.load() - before;
    state.counters[name] = double(made) / double(state.iterations());
}

} // namespace bench
