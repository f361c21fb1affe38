// A running engine with a main camera, the run's TouchHandlerExtended and helpers that put
// boxes in the world and touch them at world points.
#pragma once

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/touch/TouchHandlerExtended.h"
#include "support/EngineTest.h"

#include <string>

namespace touch_testing {

class TouchFixture : public testing_support::EngineTest {
protected:
    TouchFixture() {
        // Each test is a run of its own, and the claimed fingers last for a run.
        game::TouchHandlerInterface::fingerIds.clear();
        engine::Engine::input().setPlatform(engine::PlatformKind::Android);
        makeCamera();
        dispatcherObject = &object("TouchHandlerExtended");
        dispatcherObject->addComponent<game::TouchHandlerExtended>();
    }

    // The main camera, as each scene brings its own.
    void makeCamera() {
        engine::GameObject& cameraObject = object("Main Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.transform().setPosition({0, 0, -10});
        camera = &cameraObject.addComponent<engine::Camera>();
    }

    game::TouchHandlerExtended& dispatcher() { return *game::TouchHandlerExtended::instance; }

    // A box of `size` world units centred at `at`, carrying T.
    template <class T> T& boxWith(std::string name, engine::Vec2 at, engine::Vec2 size = {1, 1}) {
        engine::GameObject& o = object(std::move(name));
        o.transform().setPosition(engine::Vec3(at, 0));
        o.addComponent<engine::BoxCollider2D>().size = size;
        return o.addComponent<T>();
    }

    // An interface element over the screen pixels `min` to `max`, on a canvas of its own.
    engine::GameObject& interfaceElement(engine::Vec2 min, engine::Vec2 max) {
        engine::GameObject& canvas = object("Canvas");
        canvas.addComponent<engine::ui::Canvas>();
        engine::GameObject& element = object("Element");
        element.transform().setParent(&canvas.transform(), false);
        auto& rect = element.addComponent<engine::ui::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = engine::Vec2(0);
        rect.anchoredPosition = min;
        rect.sizeDelta = max - min;
        element.addComponent<engine::ui::Image>();
        return element;
    }
    // The whole screen of the tests' engine.
    static constexpr engine::Vec2 kScreen{1280, 720};

    engine::Vec2 screenOf(engine::Vec2 world) const {
        return engine::Vec2(camera->worldToScreenPoint(engine::Vec3(world, 0)));
    }
    // Sends one phase of a finger at a world point; it takes effect in the next frame.
    void send(engine::TouchPhase phase, engine::Vec2 world, int finger = 0) {
        engine::Engine::input().injectTouch(finger, phase, screenOf(world));
    }
    void touch(engine::TouchPhase phase, engine::Vec2 world, int finger = 0) {
        send(phase, world, finger);
        frames(1);
    }
    void tap(engine::Vec2 world, int finger = 0) {
        touch(engine::TouchPhase::Began, world, finger);
        touch(engine::TouchPhase::Ended, world, finger);
    }

    engine::Camera* camera = nullptr;
    engine::GameObject* dispatcherObject = nullptr;
};

} // namespace touch_testing
