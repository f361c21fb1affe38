/*
 * Walks the canvases and each one's graphics from last to first, turning back-to-front lists into
 * front-to-back hits.
 */
#include "engine/ui/CanvasRaycaster.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void CanvasRaycaster::raycast(Vec2 screenPoint, std::vector<RaycastResult>& hits) const {
    std::vector<const Graphic*> graphics;
    for (auto canvas = m_canvases.rbegin(); canvas != m_canvases.rend(); ++canvas) {
        graphics.clear();
        (*canvas)->collectGraphics(graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            const Graphic& graphic = **g;
            // The search goes on after a hit, so raycast targets hidden behind others are appended
            // too, further down the list.
            if (graphic.raycastTarget && graphic.rectTransform().containsScreenPoint(screenPoint)) {
                hits.push_back({Ref<GameObject>(graphic.gameObject()), true, screenPoint});
            }
        }
    }
}

} // namespace engine::ui
