/*
 * Sizes and places UI rectangles by arithmetic on their pivot, anchors and offsets, with no state
 * of its own. The four corner setters name a corner as 0 or 1 per axis; placeCorner() turns that
 * into a place for the pivot and passes it to SetPositionOfPivot(). SetWidth() and SetHeight()
 * both go through SetSize().
 */
#include "game/common/RectTransformExtensions.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// The pivot's place when the corner at `corner` (0 or 1 on each axis) goes to newPos.
void placeCorner(engine::ui::RectTransform& trans, Vec2 newPos, Vec2 corner) {
    const Vec2 size = RectTransformExtensions::GetSize(trans);
    // With size (100, 40), a central pivot and the right top corner sent to (200, 100), the pivot
    // goes to (200 - 50, 100 - 20) = (150, 80). The current size is used, so resize first: a later
    // SetSize() can move the corner away again.
    const Vec2 pivot = newPos + (trans.pivot - corner) * size;
    RectTransformExtensions::SetPositionOfPivot(trans, pivot);
}

} // namespace

void RectTransformExtensions::SetDefaultScale(RectTransform& trans) {
    trans.transform().setLocalScale(Vec3(1, 1, 1));
}

// The offsets are not adjusted to hold the rectangle where it was.
void RectTransformExtensions::SetPivotAndAnchors(RectTransform& trans, Vec2 aVec) {
    trans.pivot = aVec;
    trans.anchorMin = aVec;
    trans.anchorMax = aVec;
}

Vec2 RectTransformExtensions::GetSize(const RectTransform& trans) {
    const engine::Rect rect = trans.rect();
    return {rect.width, rect.height};
}

float RectTransformExtensions::GetWidth(const RectTransform& trans) {
    return trans.rect().width;
}

float RectTransformExtensions::GetHeight(const RectTransform& trans) {
    return trans.rect().height;
}

void RectTransformExtensions::SetPositionOfPivot(RectTransform& trans, Vec2 newPos) {
    engine::Transform& transform = trans.transform();
    transform.setLocalPosition(Vec3(newPos, transform.localPosition().z));
}

void RectTransformExtensions::SetLeftBottomPosition(RectTransform& trans, Vec2 newPos) {
    placeCorner(trans, newPos, {0, 0});
}

void RectTransformExtensions::SetLeftTopPosition(RectTransform& trans, Vec2 newPos) {
    placeCorner(trans, newPos, {0, 1});
}

void RectTransformExtensions::SetRightBottomPosition(RectTransform& trans, Vec2 newPos) {
    placeCorner(trans, newPos, {1, 0});
}

void RectTransformExtensions::SetRightTopPosition(RectTransform& trans, Vec2 newPos) {
    placeCorner(trans, newPos, {1, 1});
}

void RectTransformExtensions::SetSize(RectTransform& trans, Vec2 newSize) {
    // The change is shared out by the pivot, which therefore stays put. Going from 100 to 140 wide
    // with pivot x 0.25 moves the left side by -10 and the right side by +30.
    const Vec2 delta = newSize - GetSize(trans);
    trans.setOffsetMin(trans.offsetMin() - delta * trans.pivot);
    trans.setOffsetMax(trans.offsetMax() + delta * (Vec2(1) - trans.pivot));
}

void RectTransformExtensions::SetWidth(RectTransform& trans, float newSize) {
    // Passing the present height makes the change on y zero.
    SetSize(trans, {newSize, GetHeight(trans)});
}

void RectTransformExtensions::SetHeight(RectTransform& trans, float newSize) {
    SetSize(trans, {GetWidth(trans), newSize});
}

} // namespace game
