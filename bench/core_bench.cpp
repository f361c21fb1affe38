// The engine core's per-frame costs: behaviours' update steps against a bare loop of virtual
// calls over the same objects, and timed sequences started, waiting and finished.
#include "BenchSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Frame.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace engine;
using bench::kFrame;
using bench::quietEngine;

namespace bench {

// Outside an anonymous namespace, so that the compiler cannot prove it has no subclasses and
// turn the bare loop's virtual calls into direct ones.
class Spinner : public Behaviour {
public:
    float angle = 0;
    // Public so that the bare loop can call it on the very same components.
    void update() override { angle += 1.5f; }
};

} // namespace bench

namespace {

using bench::Spinner;
constexpr int kObjects = 10000;

std::vector<Spinner*> makeSpinners() {
    std::vector<Spinner*> spinners;
    for (int i = 0; i < kObjects; ++i) {
        spinners.push_back(&Engine::world().createObject("spinner").addComponent<Spinner>());
    }
    return spinners;
}

// The engine's whole frame with 10,000 active objects, one updating behaviour each.
void BM_EngineFrame(benchmark::State& state) {
    Engine engine(quietEngine());
    makeSpinners();
    runFrame(engine, kFrame);
    runFrame(engine, kFrame);
    for (auto _ : state) {
        runFrame(engine, kFrame);
    }
    bench::timePerItem(state, kObjects, "ns_per_component");
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The same components' update called in a bare loop of virtual calls: the floor.
void BM_BareVirtualLoop(benchmark::State& state) {
    Engine engine(quietEngine());
    const std::vector<Spinner*> spinners = makeSpinners();
    for (auto _ : state) {
        for (Spinner* spinner : spinners) {
            spinner->update();
        }
        benchmark::ClobberMemory();
    }
    bench::timePerItem(state, kObjects, "ns_per_component");
}
BENCHMARK(BM_BareVirtualLoop)->Unit(benchmark::kMicrosecond);

class Waiter : public Behaviour {
public:
    Sequence once() { co_await nextFrame(); }
    Sequence forever() { co_await waitSeconds(1e9); }
};

// Starting 10,000 sequences and finishing them: each waits one frame, then ends.
void BM_SequenceStartAndFinish(benchmark::State& state) {
    Engine engine(quietEngine());
    auto& waiter = Engine::world().createObject("waiter").addComponent<Waiter>();
    runFrame(engine, kFrame);
    for (auto _ : state) {
        for (int i = 0; i < kObjects; ++i) {
            waiter.startSequence("once", waiter.once());
        }
        runFrame(engine, kFrame);
    }
    bench::timePerItem(state, kObjects, "ns_per_sequence");
}
BENCHMARK(BM_SequenceStartAndFinish)->Unit(benchmark::kMicrosecond);

// A frame while 10,000 sequences wait: no heap allocation is allowed.
void BM_FrameWithWaitingSequences(benchmark::State& state) {
    Engine engine(quietEngine());
    auto& waiter = Engine::world().createObject("waiter").addComponent<Waiter>();
    for (int i = 0; i < kObjects; ++i) {
        waiter.startSequence("forever", waiter.forever());
    }
    runFrame(engine, kFrame);
    runFrame(engine, kFrame);
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        runFrame(engine, kFrame);
    }
    bench::allocationsPerIteration(state, before);
}
BENCHMARK(BM_FrameWithWaitingSequences)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
