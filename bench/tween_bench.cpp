// The tween scheduler's costs: a frame of 64,000 float tweens against a bare loop that
// evaluates the same easing curves over the same values, making 64,000 tweens, and a frame
// of 10,000 transform tweens with their transform writes.
#include "BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenScheduler.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

using namespace engine;
using bench::kFrame;
using bench::quietEngine;

namespace {

constexpr int kFloatTweens = 64000;
constexpr int kTransformTweens = 10000;
constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;

// Argument 0: every tween eases out-quad, the default; 1: the tweens cycle through every
// curve.
Ease easeFor(int i, std::int64_t mix) {
    return mix == 0 ? Ease::OutQuad : static_cast<Ease>(i % kEaseCount);
}

float durationFor(int i) {
    return 0.5f + static_cast<float>(i % 97) * 0.01f;
}

// Taken before any other counter is added: adding one allocates a node of the counters' map.
// Tweens that loop for ever, so every frame measured is a steady one.
void BM_UpdateFloatTweens(benchmark::State& state) {
    Engine engine(quietEngine());
    GameObject& owner = Engine::world().createObject("owner");
    std::vector<float> values(kFloatTweens);
    for (int i = 0; i < kFloatTweens; ++i) {
        Tweens::to(owner, values[i], 1, durationFor(i))
            .ease(easeFor(i, state.range(0)))
            .loops(-1, LoopType::Yoyo);
    }
    TweenScheduler& tweens = Engine::tweens();
    Time& time = Engine::time();
    for (int i = 0; i < 3; ++i) {
        time.beginFrame(kFrame);
        tweens.update();
    }
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        time.beginFrame(kFrame);
        tweens.update();
        benchmark::ClobberMemory();
    }
    bench::allocationsPerIteration(state, before);
    bench::timePerItem(state, kFloatTweens, "ns_per_tween");
}
BENCHMARK(BM_UpdateFloatTweens)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor: where each value is in its loop, the curve there and the value it gives, stored.
void BM_BareEaseLoop(benchmark::State& state) {
    std::vector<double> begin(kFloatTweens, 0.0);
    std::vector<float> invDuration(kFloatTweens);
    std::vector<Ease> eases(kFloatTweens);
    std::vector<float> from(kFloatTweens, 0.0f);
    std::vector<float> end(kFloatTweens, 1.0f);
    std::vector<float> values(kFloatTweens);
    for (int i = 0; i < kFloatTweens; ++i) {
        invDuration[i] = 1 / durationFor(i);
        eases[i] = easeFor(i, state.range(0));
    }
    double now = 3 * kFrame;
    // The values escape before the loop, so that every frame's stores have to be made.
    benchmark::DoNotOptimize(values.data());
    for (auto _ : state) {
        now += kFrame;
        for (int i = 0; i < kFloatTweens; ++i) {
            const double loops = (now - begin[i]) * invDuration[i];
            const auto fraction = static_cast<float>(loops - std::floor(loops));
            const float k = evaluateEase(eases[i], fraction);
            values[i] = from[i] * (1 - k) + end[i] * k;
        }
        benchmark::ClobberMemory();
    }
    bench::timePerItem(state, kFloatTweens, "ns_per_value");
}
BENCHMARK(BM_BareEaseLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Floats through a getter and a setter, as component values tween.
void BM_UpdateSetterTweens(benchmark::State& state) {
    Engine engine(quietEngine());
    GameObject& owner = Engine::world().createObject("owner");
    std::vector<float> values(kFloatTweens);
    for (int i = 0; i < kFloatTweens; ++i) {
        float* v = &values[i];
        Tweens::to(
            owner, [v] { return *v; }, [v](float x) { *v = x; }, 1, durationFor(i))
            .loops(-1, LoopType::Yoyo);
    }
    Time& time = Engine::time();
    for (auto _ : state) {
        time.beginFrame(kFrame);
        Engine::tweens().update();
    }
    bench::timePerItem(state, kFloatTweens, "ns_per_tween");
}
BENCHMARK(BM_UpdateSetterTweens)->Unit(benchmark::kMicrosecond);

// Making 64,000 tweens with an ease, a delay and loops set; ending them is not measured.
void BM_CreateFloatTweens(benchmark::State& state) {
    Engine engine(quietEngine());
    GameObject& owner = Engine::world().createObject("owner");
    std::vector<float> values(kFloatTweens);
    TweenScheduler& tweens = Engine::tweens();
    auto makeAll = [&] {
        for (int i = 0; i < kFloatTweens; ++i) {
            Tweens::to(owner, values[i], 1, 0.5f).ease(Ease::OutBack).delay(0.1f).loops(2);
        }
    };
    auto endAll = [&] {
        tweens.killAll();
        tweens.update();
    };
    makeAll(); // the pools grow once
    endAll();
    long allocations = 0;
    for (auto _ : state) {
        const long before = testing_support::allocations.load();
        makeAll();
        allocations += testing_support::allocations.load() - before;
        state.PauseTiming();
        endAll();
        state.ResumeTiming();
    }
    bench::timePerItem(state, kFloatTweens, "ns_per_tween");
    state.counters["allocations_per_tween"] =
        double(allocations) / (double(state.iterations()) * kFloatTweens);
}
BENCHMARK(BM_CreateFloatTweens)->Unit(benchmark::kMillisecond);

// A third each of position, scale and rotation tweens, one per object.
void BM_UpdateTransformTweens(benchmark::State& state) {
    Engine engine(quietEngine());
    for (int i = 0; i < kTransformTweens; ++i) {
        Transform& t = Engine::world().createObject("moving").transform();
        const float d = durationFor(i);
        switch (i % 3) {
        case 0:
            Tweens::move(t, Vec3(3, 2, 0), d).loops(-1, LoopType::Yoyo);
            break;
        case 1:
            Tweens::scale(t, 1.5f, d).ease(Ease::OutBack).loops(-1, LoopType::Yoyo);
            break;
        default:
            Tweens::localRotate(t, Vec3(0, 0, 360), d, RotateMode::FastBeyond360).loops(-1);
            break;
        }
    }
    Time& time = Engine::time();
    for (int i = 0; i < 3; ++i) {
        time.beginFrame(kFrame);
        Engine::tweens().update();
    }
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        time.beginFrame(kFrame);
        Engine::tweens().update();
    }
    bench::allocationsPerIteration(state, before);
    bench::timePerItem(state, kTransformTweens, "ns_per_tween");
}
BENCHMARK(BM_UpdateTransformTweens)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
