// The root of a screen-space UI: its rectangle is the screen (in UI units, which a canvas
// scaler may make larger than pixels), and it draws its graphics over the cameras' picture in
// hierarchy order, canvases in order of sorting layer and order in layer. A canvas inside
// another one draws as part of it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldRef.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine::ui {

class CanvasDrawable;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component {
public:
    using RequiredComponents = std::tuple<RectTransform>;

    // Through a camera, the canvas's rectangle is that camera's viewport, so the layout follows
    // the camera's fit to the screen; without a live camera it is the screen.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    SortingLayer sortingLayer = SortingLayer::UI;
    int sortingOrder = 0;

    void visitFields(FieldVisitor& fields) override;

    bool isRootCanvas() const;
    // Screen pixels per UI unit, as the last layout found it.
    float scaleFactor() const { return m_scaleFactor; }
    // The part of the screen the canvas covers, in pixels from the lower-left corner.
    Rect frame(Vec2 screenSize) const;
    // Fits the canvas to its frame, then lays out every active element below it, parents
    // first, each layout group arranging its children before they are placed.
    void layout(Vec2 screenSize);
    // The live graphics below the canvas, in drawing order (back to front).
    void collectGraphics(std::vector<const Graphic*>& out) const;
    // Everything that draws in the canvas, in hierarchy order.
    void collectDrawables(std::vector<const CanvasDrawable*>& out) const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    float m_scaleFactor = 1;
};

} // namespace engine::ui

template <> struct engine::EnumInfo<engine::ui::RenderMode> {
    static constexpr EnumMember members[] = {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}};
};
