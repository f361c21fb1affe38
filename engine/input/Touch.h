// One finger on the screen as the game sees it in a frame: the small id it keeps while down,
// where it is and how far it moved since the last frame, and what happened to it.
#pragma once

#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    // 0 for the first finger down; each new finger takes the lowest id no finger holds.
    int fingerId = 0;
    // Screen pixels, origin at the bottom left.
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Cancelled;
};

} // namespace engine
