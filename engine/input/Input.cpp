/*
 * Sorts each platform event into the touch tracker, the mouse tracker or the back-key flag, where
 * it waits until beginFrame makes it part of the frame's state. Finger positions come in as
 * fractions of the window and mouse positions as window pixels, both measured from the top; they
 * are turned into pixels from the bottom left before they are queued. The inject methods convert
 * the other way and call handleEvent, so synthetic input runs through the same code, apart from a
 * cancelled finger.
 */
#include "engine/input/Input.h"

#include "engine/log/Log.h"

#include <cmath>

namespace engine {
namespace {

TouchEvent::Action fingerAction(InputEvent::Type type) {
    switch (type) {
    case InputEvent::Type::FingerDown:
        return TouchEvent::Action::Down;
    case InputEvent::Type::FingerUp:
        return TouchEvent::Action::Up;
    default:
        // handleEvent passes on three finger types only, so what is left here is FingerMove.
        return TouchEvent::Action::Move;
    }
}

} // namespace

void Input::handleEvent(const InputEvent& event) {
    switch (event.type) {
    case InputEvent::Type::FingerDown:
    case InputEvent::Type::FingerUp:
    case InputEvent::Type::FingerMove:
        handleFinger(event);
        break;
    case InputEvent::Type::MouseMove:
    case InputEvent::Type::MouseButtonDown:
    case InputEvent::Type::MouseButtonUp:
        handleMouse(event);
        break;
    case InputEvent::Type::KeyDown:
        // Both keys a pump passes on are back: Escape on a keyboard, back on Android.
        if (!event.repeat) {
            // Key repeats are skipped, so holding the key down counts as one press.
            m_backPending = true;
        }
        break;
    case InputEvent::Type::FocusLost:
        m_touches.push({.action = TouchEvent::Action::CancelAll});
        break;
    case InputEvent::Type::Quit:
        break;
    }
}

void Input::handleFinger(const InputEvent& event) {
    // Scaled by the size known now, so a later setScreenSize leaves queued events as they are. At
    // 1280x720 the fraction (0.25, 0.25) becomes (320, 540).
    m_touches.push(
        {event.device, event.finger, fingerAction(event.type),
         Vec2(event.position.x * float(m_width), (1.0f - event.position.y) * float(m_height))});
}

void Input::handleMouse(const InputEvent& event) {
    const MouseEvent::Action action =
        event.type == InputEvent::Type::MouseMove         ? MouseEvent::Action::Move
        : event.type == InputEvent::Type::MouseButtonDown ? MouseEvent::Action::Press
                                                          : MouseEvent::Action::Release;
    m_mouse.push({action, event.button, fromWindow(event.position)});
}

void Input::beginFrame() {
    m_touches.beginFrame();
    m_mouse.beginFrame();
    // The flag lasts one frame, and several presses between two frames count as one.
    m_backPressed = m_backPending;
    m_backPending = false;
}

void Input::setScreenSize(int width, int height) {
    // injectTouch divides by both sizes, so neither may become zero.
    if (width <= 0 || height <= 0) {
        Log::error("Input: screen size {}x{} refused, keeping {}x{}", width, height, m_width,
                   m_height);
        return;
    }
    m_width = width;
    m_height = height;
}

Touch Input::getTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        Log::error("Input: no touch {} in this frame, which has {}", index, touchCount());
        return {};
    }
    return m_touches.touches()[std::size_t(index)];
}

Vec2 Input::fromWindow(Vec2 window) const {
    // At height 720, 100 from the top is 620 from the bottom; the same subtraction turns it back
    // in toWindow.
    return {window.x, float(m_height) - window.y};
}

// Whole window pixels, as a platform reports the mouse.
Vec2 Input::toWindow(Vec2 pixels) const {
    return {float(std::lround(pixels.x)), float(std::lround(float(m_height) - pixels.y))};
}

void Input::injectTouch(int finger, TouchPhase phase, Vec2 pixels) {
    // Platforms have no event for one finger cancelled, so that one is queued directly.
    if (phase == TouchPhase::Cancelled) {
        m_touches.push({kInjectedTouchDevice, finger, TouchEvent::Action::Cancel, pixels});
        return;
    }
    if (phase == TouchPhase::Stationary) {
        return; // a finger that does nothing sends nothing
    }
    // Dividing by the size and flipping y undoes what handleFinger will do to the position.
    handleEvent({.type = phase == TouchPhase::Began   ? InputEvent::Type::FingerDown
                         : phase == TouchPhase::Ended ? InputEvent::Type::FingerUp
                                                      : InputEvent::Type::FingerMove,
                 .device = kInjectedTouchDevice,
                 .finger = finger,
                 .position = {pixels.x / float(m_width), 1.0f - pixels.y / float(m_height)}});
}

void Input::injectMouseMove(Vec2 pixels) {
    handleEvent({.type = InputEvent::Type::MouseMove, .position = toWindow(pixels)});
}

void Input::injectMouseButton(int button, bool down, Vec2 pixels) {
    // Without this check MouseTracker would take the event as a plain pointer move.
    if (!MouseTracker::valid(button)) {
        Log::error("Input: no mouse button {}", button);
        return;
    }
    handleEvent({.type = down ? InputEvent::Type::MouseButtonDown : InputEvent::Type::MouseButtonUp,
                 .position = toWindow(pixels),
                 .button = button});
}

void Input::injectBack() {
    handleEvent({.type = InputEvent::Type::KeyDown, .key = InputEvent::Key::Escape});
}

} // namespace engine
