/*
 * Combines the scene's colour with the transition tint at reading time, so neither overwrites the
 * other, and derives screen bounds from the element's transformed corners. The tint is not among
 * the visited fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

void Graphic::visitFields(FieldVisitor& fields) {
    Component::visitFields(fields);
    fields("color", color);
    fields("raycastTarget", raycastTarget);
}

Color Graphic::displayedColor() const {
    return color * m_tint;
}

RectTransform& Graphic::rectTransform() const {
    // Required by the class, so always there.
    return *gameObject().getComponent<RectTransform>();
}

Rect Graphic::screenRect() const {
    const auto corners = rectTransform().worldCorners();
    Vec2 low(corners[0]);
    Vec2 high(corners[0]);
    // All corners are compared, because under rotation any of them may be the extreme one.
    for (const Vec3& c : corners) {
        low = glm::min(low, Vec2(c));
        high = glm::max(high, Vec2(c));
    }
    return Rect::fromMinMax(low, high);
}

} // namespace engine::ui
