/*
 * Sizes an element from its parent's rectangle so that it keeps its ratio, leaving it untouched
 * when the mode, ratio or parent size gives nothing to work from.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

void AspectRatioFitter::visitFields(FieldVisitor& fields) {
    Component::visitFields(fields);
    fields("aspectMode", aspectMode);
    fields("aspectRatio", aspectRatio);
}

void AspectRatioFitter::fit() {
    if (aspectMode == AspectMode::None || aspectRatio <= 0) {
        return;
    }
    RectTransform& element = *gameObject().getComponent<RectTransform>();
    const Rect parent = element.parentRect();
    if (parent.width <= 0 || parent.height <= 0) {
        return;
    }
    // Wider than the parent in shape: the width decides when fitting, the height when covering.
    const bool widerThanParent = aspectRatio > parent.width / parent.height;
    // With a 1600 by 900 parent and ratio 1, fitting goes by height (900 by 900) and covering by
    // width (1600 by 1600).
    const bool byWidth = widerThanParent == (aspectMode == AspectMode::FitInParent);
    const Vec2 size = byWidth ? Vec2(parent.width, parent.width / aspectRatio)
                              : Vec2(parent.height * aspectRatio, parent.height);
    element.anchorMin = Vec2(0);
    element.anchorMax = Vec2(1);
    element.anchoredPosition = Vec2(0);
    // The anchors span the parent, so the size is stored as a difference: 900 by 900 becomes
    // (-700, 0).
    element.sizeDelta = size - Vec2(parent.width, parent.height);
}

} // namespace engine::ui
