// The input step's cost at the frame start: a frame with no input against one with ten fingers
// moving, both counted in heap allocations (none are allowed once the queues have grown), and
// the whole engine frame beside them for scale.
#include "BenchSupport.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Frame.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

using namespace engine;
using bench::kFrame;
using bench::quietEngine;

namespace {

constexpr int kFingers = 10;

// The input step of a frame in which nothing arrived.
void BM_InputIdle(benchmark::State& state) {
    Engine engine(quietEngine());
    Input& input = Engine::input();
    input.beginFrame();
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        input.beginFrame();
        benchmark::DoNotOptimize(input.touchCount());
    }
    bench::allocationsPerIteration(state, before);
}
BENCHMARK(BM_InputIdle);

// The input step of a frame in which ten fingers each moved, events included.
void BM_InputTenFingersMoving(benchmark::State& state) {
    Engine engine(quietEngine());
    Input& input = Engine::input();
    for (int f = 0; f < kFingers; ++f) {
        input.injectTouch(f, TouchPhase::Began, {float(f) * 50, 100});
    }
    input.beginFrame();
    float y = 100;
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        y = y > 600 ? 100 : y + 1;
        for (int f = 0; f < kFingers; ++f) {
            input.injectTouch(f, TouchPhase::Moved, {float(f) * 50, y});
        }
        input.beginFrame();
        benchmark::DoNotOptimize(input.getTouch(kFingers - 1).position);
    }
    bench::allocationsPerIteration(state, before);
}
BENCHMARK(BM_InputTenFingersMoving);

// An engine frame of an empty world, which includes an idle input step.
void BM_EmptyEngineFrame(benchmark::State& state) {
    Engine engine(quietEngine());
    runFrame(engine, kFrame);
    for (auto _ : state) {
        runFrame(engine, kFrame);
    }
}
BENCHMARK(BM_EmptyEngineFrame);

} // namespace

BENCHMARK_MAIN();
