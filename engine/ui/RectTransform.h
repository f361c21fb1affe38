// The rectangle a screen-space UI element occupies, laid out inside its parent's rectangle by
// anchors (fractions of the parent's rectangle), a pivot and offsets from the anchors. It
// places its object's transform at the pivot, so children, scale and rotation follow as for
// any object; the root of a canvas is the screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Rect.h"

#include <array>
#include <optional>

namespace engine::ui {

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // The pivot's distance from the anchors' reference point (the point of the anchor
    // rectangle at the pivot).
    Vec2 anchoredPosition{0, 0};
    // How much larger the rectangle is than the distance between the anchors.
    Vec2 sizeDelta{100, 100};

    void visitFields(FieldVisitor& fields) override;

    // The lower-left and upper-right corners relative to the anchors.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }
    void setOffsetMin(Vec2 offset);
    void setOffsetMax(Vec2 offset);

    // In the object's own space: the pivot is the origin.
    Rect rect() const;
    // The parent element's rectangle in the parent's space; none (a zero rectangle at the
    // origin) for an element without a parent element.
    Rect parentRect() const;
    RectTransform* parentRectTransform() const;

    // Moves the transform to the pivot's place in the parent's rectangle. The layout pass
    // calls it parents first; call it after changing fields to see the result at once. A
    // transform moved since the last layout moves the anchored position with it.
    void applyLayout();
    // Lower left, upper left, upper right, lower right, in world space (screen pixels for
    // elements of a canvas).
    std::array<Vec3, 4> worldCorners() const;
    bool containsScreenPoint(Vec2 screenPoint) const;
    // A screen point in the element's own space (relative to its pivot).
    Vec2 screenToLocal(Vec2 screenPoint) const;

private:
    std::optional<Vec2> m_placed; // where the last layout put the transform
};

} // namespace engine::ui
