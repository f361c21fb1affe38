// The UI's raycaster: the graphics of every live canvas that are raycast targets and contain
// the point, front to back (canvases from the front, then each canvas's graphics from the
// last drawn).
#pragma once

#include "engine/ui/Raycaster.h"

#include <vector>

namespace engine::ui {

class Canvas;

class CanvasRaycaster final : public Raycaster {
public:
    // `canvases` is the live list, back to front; it must outlive the raycaster.
    explicit CanvasRaycaster(const std::vector<Canvas*>& canvases) : m_canvases(canvases) {}
    void raycast(Vec2 screenPoint, std::vector<RaycastResult>& hits) const override;

private:
    const std::vector<Canvas*>& m_canvases;
};

} // namespace engine::ui
