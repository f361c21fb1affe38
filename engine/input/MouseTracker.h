// Turns a stream of mouse events into the frame's button states and pointer position. Like
// touches, a click between two frames shows its press in one frame and its release in the
// next: once an event must wait for the next frame, every later mouse event waits behind it.
#pragma once

#include "engine/math/Math.h"

#include <array>
#include <vector>

namespace engine {

struct MouseEvent {
    enum class Action { Move, Press, Release };
    Action action = Action::Move;
    int button = 0; // 0 left, 1 right, 2 middle
    Vec2 position{0, 0};
};

class MouseTracker {
public:
    static constexpr int kButtons = 3;

    void push(const MouseEvent& event) { m_pending.push_back(event); }
    void beginFrame();

    bool buttonDown(int button) const { return valid(button) && m_down[std::size_t(button)]; }
    bool button(int button) const { return valid(button) && m_held[std::size_t(button)]; }
    bool buttonUp(int button) const { return valid(button) && m_up[std::size_t(button)]; }
    Vec2 position() const { return m_position; }

    static bool valid(int button) { return button >= 0 && button < kButtons; }

private:
    // False when the event has to wait for the next frame.
    bool apply(const MouseEvent& event);

    std::vector<MouseEvent> m_pending;
    std::vector<MouseEvent> m_heldBack;
    std::vector<MouseEvent> m_applying;
    std::array<bool, kButtons> m_held{};
    std::array<bool, kButtons> m_down{};
    std::array<bool, kButtons> m_up{};
    Vec2 m_position{0, 0};
};

} // namespace engine
