#include "engine/input/Input.h"

#include "engine/log/Log.h"

#include <array>
#include <cmath>
#include <SDL_events.h>
#include <SDL_touch.h>

namespace engine {
namespace {

constexpr std::array<Uint8, MouseTracker::kButtons> kSdlButtons{SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT,
                                                                SDL_BUTTON_MIDDLE};

int buttonIndex(Uint8 sdlButton) {
    for (std::size_t i = 0; i < kSdlButtons.size(); ++i) {
        if (kSdlButtons[i] == sdlButton) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TouchEvent::Action fingerAction(Uint32 type) {
    switch (type) {
    case SDL_FINGERDOWN:
        return TouchEvent::Action::Down;
    case SDL_FINGERUP:
        return TouchEvent::Action::Up;
    default:
        return TouchEvent::Action::Move;
    }
}

} // namespace

Input::Input() : m_language(preferredSystemLanguage()) {}

void Input::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        handleFinger(event);
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        handleMouse(event);
        break;
    case SDL_KEYDOWN:
        handleKey(event);
        break;
    case SDL_WINDOWEVENT:
        // Fingers still down when the app loses the screen will never be seen lifting.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            m_touches.push({.action = TouchEvent::Action::CancelAll});
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        m_touches.push({.action = TouchEvent::Action::CancelAll});
        break;
    default:
        break;
    }
}

void Input::handleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // The platform's own touches made from mouse clicks; the mouse itself is read instead.
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    m_touches.push({finger.touchId, finger.fingerId, fingerAction(finger.type),
                    Vec2(finger.x * float(m_width), (1.0f - finger.y) * float(m_height))});
}

void Input::handleMouse(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            m_mouse.push({MouseEvent::Action::Move, 0, fromWindow(event.motion.x, event.motion.y)});
        }
        return;
    }
    // Clicks the platform makes from touches; the touches themselves are read instead.
    if (event.button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const auto action =
        event.type == SDL_MOUSEBUTTONDOWN ? MouseEvent::Action::Press : MouseEvent::Action::Release;
    m_mouse.push(
        {action, buttonIndex(event.button.button), fromWindow(event.button.x, event.button.y)});
}

void Input::handleKey(const SDL_Event& event) {
    const SDL_Keycode key = event.key.keysym.sym;
    if (event.key.repeat == 0 && (key == SDLK_ESCAPE || key == SDLK_AC_BACK)) {
        m_backPending = true;
    }
}

void Input::beginFrame() {
    m_touches.beginFrame();
    m_mouse.beginFrame();
    m_backPressed = m_backPending;
    m_backPending = false;
}

void Input::setScreenSize(int width, int height) {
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

Vec2 Input::fromWindow(int x, int y) const {
    return {float(x), float(m_height - y)};
}

void Input::injectTouch(int finger, TouchPhase phase, Vec2 pixels) {
    // The platform has no event for one finger cancelled, so that one is queued directly.
    if (phase == TouchPhase::Cancelled) {
        m_touches.push({kInjectedTouchDevice, finger, TouchEvent::Action::Cancel, pixels});
        return;
    }
    if (phase == TouchPhase::Stationary) {
        return; // a finger that does nothing sends nothing
    }
    SDL_Event event{};
    event.type = phase == TouchPhase::Began   ? SDL_FINGERDOWN
                 : phase == TouchPhase::Ended ? SDL_FINGERUP
                                              : SDL_FINGERMOTION;
    event.tfinger.touchId = kInjectedTouchDevice;
    event.tfinger.fingerId = finger;
    event.tfinger.x = pixels.x / float(m_width);
    event.tfinger.y = 1.0f - pixels.y / float(m_height);
    event.tfinger.pressure = 1.0f;
    handleEvent(event);
}

void Input::injectMouseMove(Vec2 pixels) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Sint32>(std::lround(pixels.x));
    event.motion.y = static_cast<Sint32>(std::lround(float(m_height) - pixels.y));
    handleEvent(event);
}

void Input::injectMouseButton(int button, bool down, Vec2 pixels) {
    if (!MouseTracker::valid(button)) {
        Log::error("Input: no mouse button {}", button);
        return;
    }
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = kSdlButtons[std::size_t(button)];
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(std::lround(pixels.x));
    event.button.y = static_cast<Sint32>(std::lround(float(m_height) - pixels.y));
    handleEvent(event);
}

void Input::injectBack() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.key.keysym.sym = SDLK_ESCAPE;
    handleEvent(event);
}

} // namespace engine
