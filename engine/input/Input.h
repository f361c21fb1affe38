// The player's input for the current frame: touches, the mouse, the back key, and what the
// platform says about itself (its kind, the player's language). The host forwards every event
// of the platform's event pump to handleEvent; the frame start turns what arrived since into
// this frame's state, so everything that runs in a frame sees the same input.
#pragma once

#include "engine/input/MouseTracker.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchTracker.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/PlatformKind.h"
#include "engine/platform/SystemLanguage.h"

#include <span>

namespace engine {

class Input {
public:
    // Events take effect at the next frame start.
    void handleEvent(const InputEvent& event);
    void beginFrame();

    // The window's size in pixels, which turns the platform's coordinates into ours.
    void setScreenSize(int width, int height);
    int screenWidth() const { return m_width; }
    int screenHeight() const { return m_height; }

    // Touches of this frame, in the order their fingers went down. Pixels, origin bottom left.
    int touchCount() const { return static_cast<int>(m_touches.touches().size()); }
    // Out of range: logged, and a cancelled touch at the origin.
    Touch getTouch(int index) const;
    std::span<const Touch> touches() const { return m_touches.touches(); }

    // Buttons: 0 left, 1 right, 2 middle. Down and up are true in one frame only.
    bool getMouseButtonDown(int button) const { return m_mouse.buttonDown(button); }
    bool getMouseButton(int button) const { return m_mouse.button(button); }
    bool getMouseButtonUp(int button) const { return m_mouse.buttonUp(button); }
    Vec2 mousePosition() const { return m_mouse.position(); }

    // Escape on a keyboard, the back button on Android.
    bool backPressed() const { return m_backPressed; }

    PlatformKind platform() const { return m_platform; }
    void setPlatform(PlatformKind platform) { m_platform = platform; }
    SystemLanguage systemLanguage() const { return m_language; }
    void setSystemLanguage(SystemLanguage language) { m_language = language; }

    // Synthetic input for tests and automation, built as the platform's events would be and
    // sent through handleEvent. Pixels, origin bottom left; `finger` is the platform's finger
    // number.
    void injectTouch(int finger, TouchPhase phase, Vec2 pixels);
    void injectMouseMove(Vec2 pixels);
    void injectMouseButton(int button, bool down, Vec2 pixels);
    void injectBack();

    // The touch device id of injected fingers: neither a real device nor the mouse.
    static constexpr std::int64_t kInjectedTouchDevice = 0x4f5256;

private:
    void handleFinger(const InputEvent& event);
    void handleMouse(const InputEvent& event);
    Vec2 fromWindow(Vec2 window) const;
    Vec2 toWindow(Vec2 pixels) const;

    TouchTracker m_touches;
    MouseTracker m_mouse;
    int m_width = 1280;
    int m_height = 720;
    bool m_backPending = false;
    bool m_backPressed = false;
    PlatformKind m_platform = PlatformKind::Desktop;
    SystemLanguage m_language = SystemLanguage::Unknown;
};

} // namespace engine
