// The dispatch of the run's touch dispatcher to 500 touchable objects under five held fingers,
// against the same point tests made in a bare loop: each registered object decides by its own
// point test whether a finger concerns it, so those tests should be nearly all a frame's
// dispatch costs.
#include "BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Frame.h"
#include "game/touch/TouchGameObject.h"
#include "game/touch/TouchHandlerExtended.h"

#include <array>
#include <benchmark/benchmark.h>

using namespace engine;
using bench::kFrame;
using bench::quietEngine;

namespace {

constexpr int kObjects = 500;
constexpr int kFingers = 5;

// The dispatcher's frame step, reachable from here.
class MeasuredDispatcher : public game::TouchHandlerExtended {
public:
    using TouchHandlerExtended::update;
};

// A camera, 500 touchable boxes in a 25 × 20 grid, and five fingers down on some of them.
class TouchWorld {
public:
    TouchWorld() : m_engine(quietEngine()) {
        GameObject& cameraObject = Engine::world().createObject("Main Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.transform().setPosition({0, 0, -10});
        m_camera = &cameraObject.addComponent<Camera>();
        m_camera->orthographicSize = 11;
        m_dispatcher =
            &Engine::world().createObject("dispatcher").addComponent<MeasuredDispatcher>();
        for (int i = 0; i < kObjects; ++i) {
            GameObject& o = Engine::world().createObject("touchable");
            o.transform().setPosition({float(i % 25) - 12, float(i / 25) - 10, 0});
            o.addComponent<BoxCollider2D>().size = {0.8f, 0.8f};
            o.addComponent<game::TouchGameObject>();
        }
        runFrame(m_engine, kFrame);
        for (int f = 0; f < kFingers; ++f) {
            Engine::input().injectTouch(f, TouchPhase::Began, screenOf(finger(f, 0)));
        }
        runFrame(m_engine, kFrame);
    }

    // Finger f's world point at step `step`: sliding to and fro across the grid.
    static Vec2 finger(int f, int step) {
        return {float(step % 20) * 0.5f - 5 + float(f), float(f) * 3 - 6};
    }
    Vec2 screenOf(Vec2 world) const { return Vec2(m_camera->worldToScreenPoint(Vec3(world, 0))); }
    // The frame's input with every finger moved.
    void moveFingers(int step) {
        for (int f = 0; f < kFingers; ++f) {
            Engine::input().injectTouch(f, TouchPhase::Moved, screenOf(finger(f, step)));
        }
        Engine::input().beginFrame();
    }
    MeasuredDispatcher& dispatcher() { return *m_dispatcher; }
    Camera& camera() { return *m_camera; }

private:
    Engine m_engine;
    Camera* m_camera = nullptr;
    MeasuredDispatcher* m_dispatcher = nullptr;
};

// One frame's dispatch of five moving fingers to every registered object.
void BM_DispatchFiveFingersTo500(benchmark::State& state) {
    TouchWorld world;
    int step = 0;
    for (auto _ : state) {
        world.moveFingers(++step);
        world.dispatcher().update();
    }
    bench::timePerItem(state, kFingers * kObjects, "per_object_and_finger");
}
BENCHMARK(BM_DispatchFiveFingersTo500);

// The same frame's input and the same point tests, each finger's point converted through the
// camera and tested once per object, with nothing else around them.
void BM_BarePointTestsFiveFingersBy500(benchmark::State& state) {
    TouchWorld world;
    Physics2D& physics = Engine::physics();
    int step = 0;
    for (auto _ : state) {
        world.moveFingers(++step);
        for (const Touch& touch : Engine::input().touches()) {
            const Vec2 p(world.camera().screenToWorldPoint(Vec3(touch.position, 0)));
            for (int i = 0; i < kObjects; ++i) {
                benchmark::DoNotOptimize(physics.raycast(p, {0, 0}));
            }
        }
    }
    bench::timePerItem(state, kFingers * kObjects, "per_object_and_finger");
}
BENCHMARK(BM_BarePointTestsFiveFingersBy500);

} // namespace

BENCHMARK_MAIN();
