// Turns a stream of finger events into the frame's touch list. Events queue up between frames
// and are applied at the frame start; a finger that goes down and up between two frames is
// still seen beginning in one frame and ending in the next, by holding its later events back.
#pragma once

#include "engine/input/Touch.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct TouchEvent {
    enum class Action { Down, Move, Up, Cancel, CancelAll };
    // Which finger on which touch device, as the platform numbers them.
    std::int64_t device = 0;
    std::int64_t finger = 0;
    Action action = Action::Down;
    Vec2 position{0, 0};
};

class TouchTracker {
public:
    void push(const TouchEvent& event) { m_pending.push_back(event); }
    void beginFrame();
    std::span<const Touch> touches() const { return m_touches; }

private:
    struct Key {
        std::int64_t device;
        std::int64_t finger;
        friend bool operator==(const Key&, const Key&) = default;
    };

    void startFrame();
    void apply(const TouchEvent& event);
    void cancelAll();
    void finish(std::size_t index, const TouchEvent& event);
    void holdBack(const TouchEvent& event);
    bool isWaiting(Key key) const;
    int find(Key key) const;
    int lowestFreeId() const;

    std::vector<TouchEvent> m_pending;
    std::vector<TouchEvent> m_heldBack;
    std::vector<TouchEvent> m_applying;
    // Parallel lists: each touch and the platform finger it follows.
    std::vector<Touch> m_touches;
    std::vector<Key> m_keys;
    std::vector<Vec2> m_frameStart;
    // Fingers whose further events wait for the next frame, in this frame.
    std::vector<Key> m_waiting;
};

} // namespace engine
