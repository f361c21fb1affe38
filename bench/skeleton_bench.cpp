// The skeleton runtime's per-frame cost: posing one 60-bone skeleton with 10 animated
// timelines (advance, setup pose, animation, world transforms), 100 of them, and 100
// skeleton components through the engine's skeleton step with their draw lists; beside them,
// the floor: the same 60 world transforms alone. Each reports heap allocations per frame.
#include "BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>
#include <vector>

using namespace engine;
using bench::kFrame;
using nlohmann::json;

namespace {

// Writes a generated skeleton, its atlas and a plain white picture to a temporary folder, loads
// them as resources and times posing at several scales. Posed joins a skeleton to its own
// animation state over shared data, and the pose benchmarks call its steps directly, while the
// component benchmark goes through a running engine. The files must exist before anything loads
// them, so each benchmark makes its BenchFiles first, which also removes the folder last. The
// allocation counter is read after the set-up, right before the timed loop.
constexpr int kBones = 60;
constexpr int kSkeletons = 100;

// 60 bones in a binary tree, a slot with a picture on every third, and a 2-second looping
// animation of 10 timelines (4 rotations, 3 positions, 3 scales) of 6 keys each, eased.
json benchSkeleton() {
    // The braces build a JSON object because every element is a pair that starts with a string;
    // json::array() makes the two lists arrays even while they are empty.
    json document = {{"atlas", "atlas"}, {"bones", json::array()}, {"slots", json::array()}};
    for (int i = 0; i < kBones; ++i) {
        json bone = {{"name", "b" + std::to_string(i)}, {"position", {10, 2}}, {"rotation", 5}};
        if (i > 0) {
            // A parent's index is below its child's, so parents are listed first: b5 and b6 both
            // hang from b2, and b0 is the root.
            bone["parent"] = "b" + std::to_string((i - 1) / 2);
        }
        document["bones"].push_back(bone);
        if (i % 3 == 0) {
            const std::string slot = "s" + std::to_string(i);
            document["slots"].push_back(
                {{"name", slot}, {"bone", bone["name"]}, {"attachment", "part"}});
            // The skin entry, the slot's attachment and the atlas region written by BenchFiles
            // share the name "part", so they have to be renamed together. Bones 0, 3 and so on up
            // to 57 give 20 slots.
            document["skins"]["default"][slot]["part"] = json::object();
        }
    }
    json& bones = document["animations"]["dance"]["bones"];
    for (int t = 0; t < 10; ++t) {
        const char* property = t < 4 ? "rotation" : t < 7 ? "position" : "scale";
        json keys = json::array();
        for (int k = 0; k < 6; ++k) {
            // Rotation keys hold one number, from 0 to 60; position and scale keys hold a pair,
            // from (1, 1) to (1.5, 0.75).
            const json value =
                t < 4 ? json(k * 12.0) : json::array({1.0 + k * 0.1, 1.0 - k * 0.05});
            // The sixth key falls at 5 × 0.4 = 2 seconds, which sets the length of the dance.
            keys.push_back({{"time", k * 0.4}, {"value", value}, {"curve", {0.4, 0, 0.6, 1}}});
        }
        // Each timeline gets a bone of its own, b0, b6 and so on up to b54, so no assignment
        // replaces another. With fewer than 55 bones the last timeline would name a bone that is
        // not in the list.
        bones["b" + std::to_string(t * 6)][property] = keys;
    }
    return document;
}

// Owns the folder for its lifetime. The path is the same for every instance in a process, so two
// alive at once would share it and the first destroyed would delete the other's files.
class BenchFiles {
public:
    BenchFiles() {
        std::filesystem::create_directories(m_folder);
        // Each stream is a temporary, closed at the end of its statement, so the files are
        // complete before a benchmark loads them.
        std::ofstream(m_folder / "skeleton.json") << benchSkeleton().dump();
        std::ofstream(m_folder / "atlas.json") << R"({"image": "atlas", "width": 64, "height": 64,
                   "regions": {"part": {"x": 0, "y": 0, "width": 32, "height": 32}}})";
        Image(64, 64, std::vector<Rgba8>(64 * 64, {255, 255, 255, 255}))
            .savePng(m_folder / "atlas.png");
    }
    ~BenchFiles() { std::filesystem::remove_all(m_folder); }
    const std::filesystem::path& folder() const { return m_folder; }

private:
    // The process id keeps the folders of two runs at the same time apart.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("orv-skeleton-bench-" + std::to_string(getpid()));
};

struct Posed {
    explicit Posed(std::shared_ptr<const SkeletonData> data) : skeleton(data), state(data) {
        state.setAnimation(0, "dance", true);
    }
    // The order matters: resetting to the setup pose after apply() would wipe out the animation,
    // and the world transforms come last because they are worked out from the bones' animated
    // local values.
    void frame() {
        state.update(kFrame);
        skeleton.setToSetupPose();
        state.apply(skeleton);
        skeleton.updateWorldTransforms();
    }
    Skeleton skeleton;
    AnimationState state;
};

std::shared_ptr<const SkeletonData> loadBenchData(Resources& resources) {
    // The switch is static, so the console stays off for the benchmarks that follow in this
    // process too.
    Log::setConsoleEnabled(false);
    return resources.load<SkeletonData>("skeleton");
}

void BM_PoseOneSkeleton(benchmark::State& state) {
    BenchFiles files;
    Resources resources(files.folder());
    Posed posed(loadBenchData(resources));
    // One frame before the count, so that what the first frame allocates is not charged to the
    // measured ones.
    posed.frame();
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        posed.frame();
        // Using the last bone's result keeps the compiler from dropping the work that leads to it.
        benchmark::DoNotOptimize(posed.skeleton.bones().back().world);
    }
    bench::allocationsPerIteration(state, before);
}
BENCHMARK(BM_PoseOneSkeleton)->Unit(benchmark::kMicrosecond);

// The floor under the pose: the 60 world transforms alone, with nothing animated.
void BM_WorldTransformsOnly(benchmark::State& state) {
    BenchFiles files;
    Resources resources(files.folder());
    Skeleton skeleton(loadBenchData(resources));
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        skeleton.updateWorldTransforms();
        benchmark::DoNotOptimize(skeleton.bones().back().world);
    }
    bench::allocationsPerIteration(state, before);
}
BENCHMARK(BM_WorldTransformsOnly)->Unit(benchmark::kMicrosecond);

void BM_PoseHundredSkeletons(benchmark::State& state) {
    BenchFiles files;
    Resources resources(files.folder());
    const auto data = loadBenchData(resources);
    std::vector<std::unique_ptr<Posed>> crowd;
    for (int i = 0; i < kSkeletons; ++i) {
        crowd.push_back(std::make_unique<Posed>(data));
        // The last one starts 99 × 0.013 = 1.287 seconds in, still inside the first 2-second loop.
        crowd.back()->state.update(i * 0.013); // each at its own point of the dance
    }
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        for (const auto& posed : crowd) {
            posed->frame();
        }
        benchmark::ClobberMemory();
    }
    bench::allocationsPerIteration(state, before);
}
BENCHMARK(BM_PoseHundredSkeletons)->Unit(benchmark::kMicrosecond);

// 100 skeleton components through the engine's skeleton step: the pose plus the draw list
// (20 quads each) and the posed event.
void BM_SkeletonStepHundredComponents(benchmark::State& state) {
    BenchFiles files;
    Engine::Options options;
    // The engine loads from the generated folder through its own resources. The folder is declared
    // before the engine, so it outlives it.
    options.resourceRoot = files.folder();
    Engine engine(bench::quietEngine(options));
    const auto data = Engine::resources().load<SkeletonData>("skeleton");
    for (int i = 0; i < kSkeletons; ++i) {
        auto& component = Engine::world().createObject("dancer").addComponent<SkeletonAnimation>();
        component.animation = "dance";
        component.setSkeletonData(data);
    }
    // The first step is taken outside the count, along with whatever it allocates.
    Engine::skeletons().advance(float(kFrame));
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        Engine::skeletons().advance(float(kFrame));
    }
    bench::allocationsPerIteration(state, before);
}
BENCHMARK(BM_SkeletonStepHundredComponents)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
