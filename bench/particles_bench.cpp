// The particle simulation's per-frame costs with 10,000 live particles: one simulation step
// against a bare loop doing the same integration over plain arrays, building the draw list,
// building the renderer's quads, and a steady stream where as many are born as die each
// frame. Each counts the heap allocations its measured frames made, which must be none.
#include "BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleDrawList.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Frame.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace engine;
using bench::quietEngine;

namespace {

constexpr int kParticles = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// Everything a frame computes per particle is switched on, with random start values.
ParticleSystem& makeSystem(float lifetime, float rate) {
    GameObject& o = Engine::world().createObject("Glitter");
    o.setActive(false);
    auto& system = o.addComponent<ParticleSystem>();
    system.main.maxParticles = kParticles;
    system.main.looping = true;
    system.main.startLifetime = MinMax<float>::between(lifetime * 0.9f, lifetime);
    system.main.startSpeed = MinMax<float>::between(0.5f, 2);
    system.main.startSize = MinMax<float>::between(0.05f, 0.2f);
    system.main.startColor = MinMax<Color>::between({1, 0.8f, 0, 1}, {1, 0.3f, 0.8f, 1});
    system.main.gravityModifier = 0.3f;
    system.shape.shape = ParticleShape::Circle;
    system.emission.rateOverTime = rate;
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.gradient.colorKeys = {{0, 1, 1, 1}, {1, 1, 0.6f, 0.2f}};
    system.colorOverLifetime.gradient.alphaKeys = {{0, 1}, {0.7f, 1}, {1, 0}};
    system.sizeOverLifetime.enabled = true;
    system.sizeOverLifetime.size.keys = {{0, 0.5f}, {0.3f, 1}, {1, 0}};
    system.rotationOverLifetime.enabled = true;
    o.setActive(true);
    return system;
}

// 10,000 particles that outlive the measurement.
ParticleSystem& makeFull() {
    ParticleSystem& system = makeSystem(1e6f, 0);
    system.emit(kParticles);
    return system;
}

// The count is taken first: adding a counter allocates a node of the counters' map.
void report(benchmark::State& state, long allocationsBefore) {
    bench::allocationsPerIteration(state, allocationsBefore);
    bench::timePerItem(state, kParticles, "ns_per_particle");
}

// One simulation step of every system, as the frame calls it.
void BM_Simulate(benchmark::State& state) {
    Engine engine(quietEngine());
    makeFull();
    Engine::particles().simulate(kFrame);
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        Engine::particles().simulate(kFrame);
    }
    report(state, before);
}
BENCHMARK(BM_Simulate)->Unit(benchmark::kMicrosecond);

// The same ageing and integration over plain arrays: the floor for the step.
void BM_BareIntegration(benchmark::State& state) {
    std::vector<Vec3> position(kParticles, Vec3(0));
    std::vector<Vec3> velocity(kParticles, Vec3(0, 1, 0));
    std::vector<float> age(kParticles, 0);
    const Vec3 pull = Vec3(0, -2.943f, 0) * kFrame;
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < kParticles; ++i) {
            age[i] += kFrame;
            velocity[i] += pull;
            position[i] += velocity[i] * kFrame;
        }
        benchmark::ClobberMemory();
    }
    report(state, before);
}
BENCHMARK(BM_BareIntegration)->Unit(benchmark::kMicrosecond);

// World positions, sizes, rotations and colours of every particle, into a reused list.
void BM_DrawList(benchmark::State& state) {
    Engine engine(quietEngine());
    makeFull();
    ParticleDrawList list;
    Engine::particles().collect(list);
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        Engine::particles().collect(list);
        benchmark::DoNotOptimize(list.items().data());
    }
    report(state, before);
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

// Four corners and two triangles per particle, into reused buffers.
void BM_Quads(benchmark::State& state) {
    Engine engine(quietEngine());
    makeFull();
    ParticleDrawList list;
    Engine::particles().collect(list);
    std::vector<WorldVertex> vertices;
    std::vector<int> indices;
    ParticleRenderer::appendQuads(list, list.batches()[0], vertices, indices);
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        vertices.clear();
        indices.clear();
        ParticleRenderer::appendQuads(list, list.batches()[0], vertices, indices);
        benchmark::DoNotOptimize(vertices.data());
    }
    report(state, before);
}
BENCHMARK(BM_Quads)->Unit(benchmark::kMicrosecond);

// Whole headless frames of a stream holding about 10,000 particles: 6,000 born and as many
// dying every second, so births, deaths and compaction are all measured.
void BM_SteadyStreamFrame(benchmark::State& state) {
    Engine engine(quietEngine());
    makeSystem(1.75f, 6000);
    for (int i = 0; i < 180; ++i) {
        runFrame(engine, kFrame);
    }
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        runFrame(engine, kFrame);
    }
    report(state, before);
    state.counters["live_particles"] = Engine::particles().systems()[0]->particleCount();
}
BENCHMARK(BM_SteadyStreamFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
