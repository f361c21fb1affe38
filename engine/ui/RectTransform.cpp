/*
 * Works out an element's rectangle from its anchors and keeps its transform in step. rect() asks
 * the parent's rect(), and so on up to the root, so sizes follow the fields at once, while
 * positions change only when applyLayout runs. The corner and hit tests go through the transform
 * and so depend on the last layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

void RectTransform::visitFields(FieldVisitor& fields) {
    Component::visitFields(fields);
    fields("anchorMin", anchorMin);
    fields("anchorMax", anchorMax);
    fields("pivot", pivot);
    fields("anchoredPosition", anchoredPosition);
    fields("sizeDelta", sizeDelta);
}

// Moves the lower-left corner and keeps the upper-right one: with a pivot of 0.5, a change of 10
// takes 10 off the size and moves the pivot by 5.
void RectTransform::setOffsetMin(Vec2 offset) {
    const Vec2 change = offset - offsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (Vec2(1) - pivot);
}

void RectTransform::setOffsetMax(Vec2 offset) {
    const Vec2 change = offset - offsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

RectTransform* RectTransform::parentRectTransform() const {
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().getComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    const RectTransform* parent = parentRectTransform();
    return parent ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
    const Rect parent = parentRect();
    // Anchors 0 and 1 in a parent 400 wide with a sizeDelta of -20 give a width of 380; a pivot of
    // 0.5 then puts the left edge at -190.
    const Vec2 size = (anchorMax - anchorMin) * Vec2(parent.width, parent.height) + sizeDelta;
    const Vec2 min = -pivot * size;
    return {min.x, min.y, size.x, size.y};
}

void RectTransform::applyLayout() {
    const Rect parent = parentRect();
    const Vec2 parentSize{parent.width, parent.height};
    const Vec2 anchorLow = parent.min() + anchorMin * parentSize;
    const Vec2 anchorHigh = parent.min() + anchorMax * parentSize;
    const Vec2 reference = anchorLow + (anchorHigh - anchorLow) * pivot;
    const Vec3 current = transform().localPosition();
    // Code that moved the transform itself (a tween, a drag) moved the element: the move
    // becomes its anchored position, as if that had been set.
    if (m_placed && (current.x != m_placed->x || current.y != m_placed->y)) {
        anchoredPosition += Vec2(current) - *m_placed;
    }
    const Vec2 at = reference + anchoredPosition;
    if (current.x != at.x || current.y != at.y) {
        transform().setLocalPosition({at.x, at.y, current.z});
    }
    // Remembering the place keeps the next layout from taking this move for one made by other
    // code.
    m_placed = at;
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.x, r.y + r.height, 0}),
            t.transformPoint({r.x + r.width, r.y + r.height, 0}),
            t.transformPoint({r.x + r.width, r.y, 0})};
}

bool RectTransform::containsScreenPoint(Vec2 screenPoint) const {
    return rect().contains(screenToLocal(screenPoint));
}

// The point is taken as a world position at z 0, which fits canvas elements, whose world space is
// screen pixels. The inverse transform also undoes rotation and scale.
Vec2 RectTransform::screenToLocal(Vec2 screenPoint) const {
    return Vec2(transform().inverseTransformPoint({screenPoint.x, screenPoint.y, 0}));
}

} // namespace engine::ui
