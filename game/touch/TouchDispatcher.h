// What both touch dispatchers share: each frame the touches, and the left mouse button where
// it stands in for a finger, become calls of (finger id, world point) for one callback per
// phase, five events and at most one receiver object. It does no hit testing: each listener
// decides for itself what was touched.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "game/touch/TouchHandlerInterface.h"

#include <functional>
#include <optional>
#include <vector>

namespace game {

class TouchDispatcher : public engine::Behaviour {
public:
    using TouchEventCallback = std::function<void(int touchFingerId, engine::Vec2 touchPosition)>;
    using TouchEvent = engine::Event<int, engine::Vec2>;

    // The finger id the mouse uses when it stands in for a finger.
    static constexpr int kMouseFingerId = 10;

    TouchEvent touchBegan;
    TouchEvent touchStationary;
    TouchEvent touchMoved;
    TouchEvent touchEnded;
    // A touch still down: moved or stationary.
    TouchEvent touchPressed;

    void SetActive(bool active) { m_active = active; }
    void onTouchBegan(TouchEventCallback callback) { touchBeganCallback = std::move(callback); }
    void onTouchStationary(TouchEventCallback callback) {
        touchStationaryCallback = std::move(callback);
    }
    void onTouchMoved(TouchEventCallback callback) { touchMovedCallback = std::move(callback); }
    void onTouchEnded(TouchEventCallback callback) { touchEndedCallback = std::move(callback); }
    void onTouchPressed(TouchEventCallback callback) { touchPressedCallback = std::move(callback); }

    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void update() override;
    // Whether a finger's touches are dispatched at all.
    virtual bool dispatchesFinger(int fingerId) const = 0;

    TouchEventCallback touchBeganCallback;
    TouchEventCallback touchStationaryCallback;
    TouchEventCallback touchMovedCallback;
    TouchEventCallback touchEndedCallback;
    TouchEventCallback touchPressedCallback;
    engine::Ref<TouchHandlerInterface> touchHandlerInterface;

private:
    void scanTouches();
    void emulateTouchWithMouse();
    void HandleTouch(int touchFingerId, engine::Vec2 touchPosition, engine::TouchPhase touchPhase);
    // The world point under a screen point, through the main camera; none without one.
    std::optional<engine::Vec3> toWorld(engine::Vec2 screen);
    // A finger that comes down on the bars around the main camera's picture touches nothing
    // until it lifts; one that slides onto them from the picture carries on, so that a drag
    // always ends.
    bool onBars(int fingerId, engine::Vec2 screen, engine::TouchPhase phase);

    engine::Vec3 m_lastTouchPosition{0, 0, 0};
    std::vector<int> m_fingersOnBars;
    bool m_active = true;
    bool m_warnedNoCamera = false;
};

} // namespace game
