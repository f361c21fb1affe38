// What the event system knows of one pointer (a finger or the mouse) and hands to the
// handlers: where it is, where it went down, and which objects it is over, pressing and
// dragging.
#pragma once

#include "engine/ui/Raycaster.h"

#include <vector>

namespace engine::ui {

struct PointerEventData {
    // The finger id of a touch; kMouse for the mouse.
    static constexpr int kMouse = -1;
    int pointerId = kMouse;
    Vec2 position{0, 0};
    // Since the last frame.
    Vec2 delta{0, 0};
    Vec2 pressPosition{0, 0};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    // The object the pointer is over, and it with its ancestors (deepest first), each of which
    // was told the pointer entered.
    Ref<GameObject> pointerEnter;
    std::vector<Ref<GameObject>> hovered;
    // The object that took the press (its down or click handler), and the one hit.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    bool pressed = false;
};

} // namespace engine::ui
