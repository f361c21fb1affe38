// The frame's pointers for the event system, from the engine's input: every touch, and on a
// platform with a mouse (the desktop, the web) the mouse as well.
#pragma once

#include "engine/ui/EventSystem.h"

#include <vector>

namespace engine {
class Input;
}

namespace engine::ui {

// Fills `samples` afresh, so that a caller keeping the vector reuses its storage every frame.
void pointerSamples(const Input& input, std::vector<PointerSample>& samples);

} // namespace engine::ui
