/*
 * Turns raw input into phase calls once per frame. update runs the finger scan and, where the
 * mouse acts as a finger, the mouse path; both first drop touches that began on the bars, then
 * convert the screen point to the world and pass it to HandleTouch, which calls the callbacks,
 * events and receiver. The list of fingers on the bars is carried from frame to frame, so onBars
 * has to see a finger's Began before its later phases.
 */
#include "game/touch/TouchDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <glm/gtx/norm.hpp>

namespace game {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

void TouchDispatcher::visitOperations(engine::OperationVisitor& ops) {
    ops("SetActive", [this](bool active) { SetActive(active); });
}

void TouchDispatcher::update() {
    if (!m_active) {
        return;
    }
    scanTouches();
    // The desktop plays the part of the editor, where the mouse stands in for a finger.
    if (engine::mouseActsAsFinger(engine::Engine::input().platform())) {
        emulateTouchWithMouse();
    }
}

// Callers drop the touch for the frame when this is empty. The warning flag is not cleared again,
// so a dispatcher warns once, not every frame.
std::optional<Vec3> TouchDispatcher::toWorld(Vec2 screen) {
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        if (!m_warnedNoCamera) {
            engine::Log::warning("{} on '{}': the scene has no main camera, so "
                                 "touches cannot be placed in the world",
                                 type().name, gameObject().name());
            m_warnedNoCamera = true;
        }
        return std::nullopt;
    }
    return camera->screenToWorldPoint(Vec3(screen, 0));
}

// Answers whether the touch is to be dropped. Only Began compares the position with the picture;
// later phases just look the finger up. If finger 2 comes down outside, it is listed, its moves
// are dropped even inside the picture, and its lift is dropped too while taking it off the list.
bool TouchDispatcher::onBars(int fingerId, Vec2 screen, TouchPhase phase) {
    const auto held = std::find(m_fingersOnBars.begin(), m_fingersOnBars.end(), fingerId);
    if (phase == TouchPhase::Began) {
        const engine::Camera* camera = engine::Camera::main();
        // Without a main camera no point counts as outside; toWorld then drops the touch and gives
        // the warning.
        const bool outside = camera != nullptr && !camera->pixelRect().contains(screen);
        // A finger can come down while still listed, if its lift was not seen here: the dispatcher
        // was inactive, or the mouse went down and up on the bars within one frame. Began
        // therefore puts the list right, neither adding the id twice nor leaving it there for a
        // press inside the picture.
        if (outside && held == m_fingersOnBars.end()) {
            m_fingersOnBars.push_back(fingerId);
        } else if (!outside && held != m_fingersOnBars.end()) {
            m_fingersOnBars.erase(held);
        }
        return outside;
    }
    if (held == m_fingersOnBars.end()) {
        return false;
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        m_fingersOnBars.erase(held);
    }
    return true;
}

void TouchDispatcher::scanTouches() {
    for (const engine::Touch& touch : engine::Engine::input().touches()) {
        if (!dispatchesFinger(touch.fingerId)) {
            continue;
        }
        if (onBars(touch.fingerId, touch.position, touch.phase)) {
            continue;
        }
        if (auto world = toWorld(touch.position)) {
            HandleTouch(touch.fingerId, Vec2(*world), touch.phase);
        }
    }
}

void TouchDispatcher::emulateTouchWithMouse() {
    const engine::Input& input = engine::Engine::input();
    const bool down = input.getMouseButtonDown(0);
    const bool held = input.getMouseButton(0);
    const bool up = input.getMouseButtonUp(0);
    if (!down && !held && !up) {
        return;
    }
    // Down wins when the button goes down and up within one frame, so that onBars judges the press
    // by where it began.
    const TouchPhase phase = down ? TouchPhase::Began : up ? TouchPhase::Ended : TouchPhase::Moved;
    if (onBars(kMouseFingerId, input.mousePosition(), phase)) {
        return;
    }
    const auto mouse = toWorld(input.mousePosition());
    if (!mouse) {
        return;
    }
    // The three checks are not exclusive: a frame in which down and held both read true sends
    // Began and then a Moved or Stationary, and a quick click can send Began and Ended together.
    if (down) {
        HandleTouch(kMouseFingerId, Vec2(*mouse), TouchPhase::Began);
    }
    if (held) {
        // Points closer than this count as the same, so a still mouse reads as stationary.
        constexpr float kSamePoint = 1e-10f;
        // distance2 is the squared distance, so 1e-10 stands for 0.00001 world units. The stored
        // point changes only on a move, so a slow drift adds up until it counts as one. It also
        // outlives the press: the first held frame of a press elsewhere reads as Moved.
        if (glm::distance2(*mouse, m_lastTouchPosition) >= kSamePoint) {
            m_lastTouchPosition = *mouse;
            HandleTouch(kMouseFingerId, Vec2(*mouse), TouchPhase::Moved);
        } else {
            HandleTouch(kMouseFingerId, Vec2(m_lastTouchPosition), TouchPhase::Stationary);
        }
    }
    if (up) {
        HandleTouch(kMouseFingerId, Vec2(*mouse), TouchPhase::Ended);
    }
}

// The order differs by phase, and listeners may depend on it: Began runs the callback before the
// event, the other phases run events first. A move raises the pressed event before the moved one,
// but calls the moved callback before the pressed one. The single receiver gets only began, moved
// and ended calls; objects that need stationary or pressed calls subscribe to the events.
void TouchDispatcher::HandleTouch(int touchFingerId, Vec2 touchPosition, TouchPhase touchPhase) {
    // Called through a copy: a callback may replace itself.
    auto call = [&](TouchEventCallback callback) {
        if (callback) {
            callback(touchFingerId, touchPosition);
        }
    };
    TouchHandlerInterface* receiver = touchHandlerInterface.get();
    switch (touchPhase) {
    case TouchPhase::Began:
        call(touchBeganCallback);
        touchBegan(touchFingerId, touchPosition);
        if (receiver != nullptr) {
            receiver->onTouchBegan(touchFingerId, touchPosition);
        }
        break;
    case TouchPhase::Moved:
        touchPressed(touchFingerId, touchPosition);
        touchMoved(touchFingerId, touchPosition);
        call(touchMovedCallback);
        call(touchPressedCallback);
        if (receiver != nullptr) {
            receiver->onTouchMoved(touchFingerId, touchPosition);
        }
        break;
    case TouchPhase::Stationary:
        touchPressed(touchFingerId, touchPosition);
        touchStationary(touchFingerId, touchPosition);
        call(touchStationaryCallback);
        call(touchPressedCallback);
        break;
    case TouchPhase::Ended:
        touchEnded(touchFingerId, touchPosition);
        call(touchEndedCallback);
        if (receiver != nullptr) {
            receiver->onTouchEnded(touchFingerId, touchPosition);
        }
        break;
    case TouchPhase::Cancelled:
        break;
    }
}

} // namespace game
