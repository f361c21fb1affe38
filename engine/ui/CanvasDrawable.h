// What a canvas draws, in its hierarchy order: its graphics (images, texts) and anything else
// that puts pictures into a canvas, such as a UI skeleton.
#pragma once

#include "engine/ui/UiDrawList.h"

namespace engine::ui {

class CanvasDrawable {
public:
    virtual ~CanvasDrawable() = default;
    virtual void draw(UiDrawList& out) const = 0;
};

} // namespace engine::ui
