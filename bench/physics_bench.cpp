// 2D physics queries: a point test among many colliders through Box2D's broadphase against a
// loop testing every collider, and the cost of bringing colliders up to date with their
// transforms, which the first query of each frame and every fixed step pay.
#include "BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/runtime/Engine.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

using namespace engine;
using bench::quietEngine;

namespace {

constexpr int kPoints = 1024;

// Unit-sized boxes and circles at random places and depths, about one collider per four
// square units whatever their number, so that a point lies in about one of them on average.
std::vector<Collider2D*> scatter(int count) {
    Random& random = Engine::random();
    const float side = 2 * std::sqrt(float(count));
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < count; ++i) {
        GameObject& o = Engine::world().createObject("c");
        o.transform().setPosition(
            {random.range(0.0f, side), random.range(0.0f, side), random.range(-1.0f, 1.0f)});
        if (i % 2 == 0) {
            colliders.push_back(&o.addComponent<BoxCollider2D>());
        } else {
            colliders.push_back(&o.addComponent<CircleCollider2D>());
        }
    }
    Engine::physics().syncTransforms();
    return colliders;
}

std::vector<Vec2> points(int count) {
    Random& random = Engine::random();
    const float side = 2 * std::sqrt(float(count));
    std::vector<Vec2> drawn;
    for (int i = 0; i < kPoints; ++i) {
        drawn.push_back({random.range(0.0f, side), random.range(0.0f, side)});
    }
    return drawn;
}

// The engine's point test: the broadphase finds the colliders whose boxes hold the point,
// then each is tested exactly and the topmost kept. No heap allocation is allowed.
void BM_PointTest(benchmark::State& state) {
    Engine engine(quietEngine());
    const int count = int(state.range(0));
    scatter(count);
    const std::vector<Vec2> probes = points(count);
    std::size_t next = 0;
    long hits = 0;
    Engine::physics().overlapPoint(probes[0]);
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        Collider2D* found = Engine::physics().overlapPoint(probes[next++ % kPoints]);
        hits += found != nullptr;
        benchmark::DoNotOptimize(found);
    }
    bench::timePerItem(state, 1, "ns_per_query");
    bench::allocationsPerIteration(state, before, "allocations_per_query");
    state.counters["hit_rate"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_PointTest)->Arg(1000)->Arg(10000);

// The same question put to every collider in turn: what the broadphase saves.
void BM_PointTestEveryCollider(benchmark::State& state) {
    Engine engine(quietEngine());
    const int count = int(state.range(0));
    const std::vector<Collider2D*> colliders = scatter(count);
    const std::vector<Vec2> probes = points(count);
    std::size_t next = 0;
    for (auto _ : state) {
        const Vec2 p = probes[next++ % kPoints];
        Collider2D* top = nullptr;
        float topZ = 0;
        for (Collider2D* c : colliders) {
            if (c->overlapPoint(p)) {
                const float z = c->transform().position().z;
                if (top == nullptr || z < topZ) {
                    top = c;
                    topZ = z;
                }
            }
        }
        benchmark::DoNotOptimize(top);
    }
    bench::timePerItem(state, 1, "ns_per_query");
}
BENCHMARK(BM_PointTestEveryCollider)->Arg(1000)->Arg(10000);

// Bringing every collider up to date when nothing moved, as each frame's first query does.
void BM_SyncUnmoved(benchmark::State& state) {
    Engine engine(quietEngine());
    scatter(int(state.range(0)));
    for (auto _ : state) {
        Engine::physics().syncTransforms();
    }
    bench::timePerItem(state, double(state.range(0)), "ns_per_collider");
}
BENCHMARK(BM_SyncUnmoved)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same when every collider moved since the last sync.
void BM_SyncAllMoved(benchmark::State& state) {
    Engine engine(quietEngine());
    const std::vector<Collider2D*> colliders = scatter(int(state.range(0)));
    float shift = 0.001f;
    for (auto _ : state) {
        state.PauseTiming();
        for (Collider2D* c : colliders) {
            c->transform().translate({shift, 0, 0});
        }
        shift = -shift;
        state.ResumeTiming();
        Engine::physics().syncTransforms();
    }
    bench::timePerItem(state, double(state.range(0)), "ns_per_collider");
}
BENCHMARK(BM_SyncAllMoved)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
