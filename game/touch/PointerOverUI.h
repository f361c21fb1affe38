// Whether the pointer is over an interface element: the UI's raycast at the mouse, or, while
// a finger is down, where the platform reports the first touch. No interface, no element.
#pragma once

namespace game {

bool isPointerOverUI();

} // namespace game
