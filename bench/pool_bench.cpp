// An object pool in steady use: each frame 1,000 sprites are taken from the pool and put to
// use, the frame runs, and all of them go back; against making the 1,000 sprites afresh each
// frame and destroying them, which is what the pool saves. The pool's frames must allocate
// nothing once every copy exists.
#include "BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Frame.h"
#include "game/common/ObjectPooling.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace engine;
using bench::quietEngine;

namespace {

constexpr int kCopies = 1000;

GameObject& makeBubble() {
    GameObject& bubble = Engine::world().createObject("bubble");
    const std::vector<Color> white(16, {1, 1, 1, 1});
    bubble.addComponent<SpriteRenderer>().sprite = Sprite::create(Texture::fromPixels(4, 4, white));
    bubble.setActive(false);
    return bubble;
}

game::ObjectPooling& makePool(GameObject& bubble) {
    GameObject& holder = Engine::world().createObject("pool");
    holder.setActive(false);
    auto& pool = holder.addComponent<game::ObjectPooling>();
    pool.objectParent = Ref<Transform>(holder.transform());
    pool.addPool({"bubbles", Ref<GameObject>(bubble), kCopies});
    holder.setActive(true);
    return pool;
}

void poolFrame(Engine& engine, game::ObjectPooling& pool) {
    for (int i = 0; i < kCopies; ++i) {
        GameObject* bubble = pool.GetObjPool("bubbles");
        bubble->transform().setPosition({float(i % 40), float(i / 40), 0});
        bubble->setActive(true);
    }
    runFrame(engine, bench::kFrame);
    pool.DeactiveAll();
}

void BM_PoolHandsOutAndTakesBack(benchmark::State& state) {
    Engine engine(quietEngine());
    game::ObjectPooling& pool = makePool(makeBubble());
    runFrame(engine, bench::kFrame); // the pool makes its copies as it starts
    poolFrame(engine, pool);
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        poolFrame(engine, pool);
    }
    const long made = testing_support::allocations.load() - before;
    bench::allocationsPerIteration(state, before);
    bench::timePerItem(state, kCopies, "ns_per_copy");
    if (made != 0) {
        state.SkipWithError("the pool's steady frames allocated");
    }
}
BENCHMARK(BM_PoolHandsOutAndTakesBack)->Unit(benchmark::kMicrosecond);

void BM_MakeAndDestroyEachFrame(benchmark::State& state) {
    Engine engine(quietEngine());
    GameObject& bubble = makeBubble();
    std::vector<GameObject*> made;
    made.reserve(kCopies);
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < kCopies; ++i) {
            GameObject& copy = Engine::world().instantiate(bubble);
            copy.transform().setPosition({float(i % 40), float(i / 40), 0});
            copy.setActive(true);
            made.push_back(&copy);
        }
        runFrame(engine, bench::kFrame);
        for (GameObject* copy : made) {
            Engine::world().destroy(*copy);
        }
        made.clear();
    }
    bench::allocationsPerIteration(state, before);
    bench::timePerItem(state, kCopies, "ns_per_copy");
}
BENCHMARK(BM_MakeAndDestroyEachFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
