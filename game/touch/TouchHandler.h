// Turns the frame's touches, and the left mouse button where it stands in for a finger, into
// calls of (finger id, world point) for whoever listens: one callback per phase, five events,
// and one receiver object. It does no hit testing: each receiver decides what was touched.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "game/touch/TouchHandlerInterface.h"

#include <functional>
#include <optional>
#include <vector>

namespace game {

class TouchHandler : public engine::Behaviour {
public:
    using TouchEventCallback = std::function<void(int touchFingerId, engine::Vec2 touchPosition)>;
    using TouchEvent = engine::Event<int, engine::Vec2>;

    // The finger id the mouse uses when it stands in for a finger.
    static constexpr int kMouseFingerId = 10;

    // When false only finger 0 is dispatched.
    bool multitouch = false;

    TouchEvent touchBegan;
    TouchEvent touchStationary;
    TouchEvent touchMoved;
    TouchEvent touchEnded;
    // A touch still down: moved or stationary.
    TouchEvent touchPressed;

    // The shared dispatcher that Init makes on demand; none until then, and again once the
    // scene that held it is gone.
    static inline engine::Ref<TouchHandler> instance;
    static void Init();

    void SetActive(bool active) { m_active = active; }
    void onTouchBegan(TouchEventCallback callback) { touchBeganCallback = std::move(callback); }
    void onTouchStationary(TouchEventCallback callback) {
        touchStationaryCallback = std::move(callback);
    }
    void onTouchMoved(TouchEventCallback callback) { touchMovedCallback = std::move(callback); }
    void onTouchEnded(TouchEventCallback callback) { touchEndedCallback = std::move(callback); }
    void onTouchPressed(TouchEventCallback callback) { touchPressedCallback = std::move(callback); }
    void setTouchHandlerInterface(TouchHandlerInterface* receiver) {
        m_touchHandlerInterface = engine::Ref<TouchHandlerInterface>(receiver);
    }

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void update() override;

    TouchEventCallback touchBeganCallback;
    TouchEventCallback touchStationaryCallback;
    TouchEventCallback touchMovedCallback;
    TouchEventCallback touchEndedCallback;
    TouchEventCallback touchPressedCallback;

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

    engine::Ref<TouchHandlerInterface> m_touchHandlerInterface;
    engine::Vec3 m_lastTouchPosition{0, 0, 0};
    std::vector<int> m_fingersOnBars;
    bool m_active = true;
    bool m_warnedNoCamera = false;
};

} // namespace game
