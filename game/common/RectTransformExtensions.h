// Geometry helpers for UI rectangles: size, anchors and placing a rectangle by one of its
// corners. Positions are local positions of the element's transform; z is kept.
#pragma once

#include "engine/math/Math.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class RectTransformExtensions {
public:
    using RectTransform = engine::ui::RectTransform;

    static void SetDefaultScale(RectTransform& trans);
    // Pivot, minimum anchor and maximum anchor all at aVec.
    static void SetPivotAndAnchors(RectTransform& trans, engine::Vec2 aVec);
    static engine::Vec2 GetSize(const RectTransform& trans);
    static float GetWidth(const RectTransform& trans);
    static float GetHeight(const RectTransform& trans);

    // The pivot, or one of the corners, to newPos.
    static void SetPositionOfPivot(RectTransform& trans, engine::Vec2 newPos);
    static void SetLeftBottomPosition(RectTransform& trans, engine::Vec2 newPos);
    static void SetLeftTopPosition(RectTransform& trans, engine::Vec2 newPos);
    static void SetRightBottomPosition(RectTransform& trans, engine::Vec2 newPos);
    static void SetRightTopPosition(RectTransform& trans, engine::Vec2 newPos);

    // Grows or shrinks the rectangle about its pivot, through its offsets.
    static void SetSize(RectTransform& trans, engine::Vec2 newSize);
    static void SetWidth(RectTransform& trans, float newSize);
    static void SetHeight(RectTransform& trans, float newSize);
};

} // namespace game
