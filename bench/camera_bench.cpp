// The camera fitters' costs: frames of 1,000 cameras each fitted by the landscape fitter while
// the screen keeps its size, against the same cameras with an empty behaviour; and whole
// headless frames of a playroom picture fitted to 1920 × 1080 and, pillarboxed, to 2560 ×
// 1080, where only the fitted picture may cost fills.
#include "BenchSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Frame.h"
#include "game/camera/AdaptativeCameraLandscape.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace engine;
using bench::kFrame;
using bench::quietEngine;

namespace {

constexpr int kCameras = 1000;

// What a fitter costs at least: a behaviour with a per-frame step that does nothing.
class EmptyBehaviour : public Behaviour {
protected:
    void update() override {}
};

// Argument 0: the empty behaviour on every camera; 1: the landscape fitter.
void BM_FitterFrames(benchmark::State& state) {
    Engine engine(quietEngine());
    Engine::renderer().setScreenSize(1920, 1080);
    for (int i = 0; i < kCameras; ++i) {
        GameObject& o = Engine::world().createObject("camera");
        Camera& camera = o.addComponent<Camera>();
        camera.setEnabled(false); // nothing to draw headless; the step is what is measured
        if (state.range(0) == 1) {
            o.addComponent<game::AdaptativeCameraLandscape>();
        } else {
            o.addComponent<EmptyBehaviour>();
        }
    }
    runFrame(engine, kFrame); // the one fit a size calls for
    for (auto _ : state) {
        runFrame(engine, kFrame);
    }
    bench::timePerItem(state, kCameras, "ns_per_camera");
    state.SetLabel(state.range(0) == 1 ? "landscape fitter" : "empty behaviour");
}
BENCHMARK(BM_FitterFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

std::shared_ptr<const Texture> wall() {
    constexpr int kSize = 64;
    std::vector<Color> pixels;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            pixels.push_back({float(x) / kSize, float(y) / kSize, 0.8f, 1});
        }
    }
    return Texture::fromPixels(kSize, kSize, pixels);
}

// Argument: the screen's width at 1080 high. The backdrop reaches as far as the fitter shows
// on any screen, as the playroom's does; two see-through layers lie over it.
void BM_FittedPicture(benchmark::State& state) {
    Engine engine(quietEngine());
    if (!Engine::renderer().open({true, int(state.range(0)), 1080, false})) {
        state.SkipWithError("no headless display");
        return;
    }
    GameObject& cameraObject = Engine::world().createObject("Main Camera");
    cameraObject.transform().setPosition({0, 0, -10});
    cameraObject.addComponent<Camera>();
    cameraObject.addComponent<game::AdaptativeCameraLandscape>();
    const auto texture = wall();
    for (int order = 0; order < 3; ++order) {
        GameObject& o = Engine::world().createObject("layer");
        o.transform().setLocalScale({21.6f, 14.4f, 1});
        SpriteRenderer& s = o.addComponent<SpriteRenderer>();
        s.sprite = Sprite::create(texture, {0, 0, 64, 64}, {0.5f, 0.5f}, 64);
        s.sortingOrder = order;
        s.color = {1, 1, 1, order == 0 ? 1.0f : 0.5f};
    }
    runFrame(engine, kFrame);
    for (auto _ : state) {
        runFrame(engine, kFrame);
    }
    state.SetLabel(std::to_string(state.range(0)) + " x 1080");
}
BENCHMARK(BM_FittedPicture)->Arg(1920)->Arg(2560)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
