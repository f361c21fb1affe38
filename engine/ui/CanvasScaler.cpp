/*
 * Works out one scale for both axes, from a constant or from the ratios of screen to reference
 * size, and falls back to 1 when the inputs can't give a positive one.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void CanvasScaler::visitFields(FieldVisitor& fields) {
    Component::visitFields(fields);
    fields("uiScaleMode", uiScaleMode);
    fields("scaleFactor", scaleFactor);
    fields("referenceResolution", referenceResolution);
    fields("screenMatchMode", screenMatchMode);
    fields("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::scaleFor(Vec2 screenSize) const {
    if (uiScaleMode == UiScaleMode::ConstantPixelSize) {
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    }
    // Keeps zero and negative sizes away from the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 ||
        screenSize.y <= 0) {
        if (!m_reported) {
            m_reported = true;
            Log::error("Canvas scaler on '{}': the reference resolution and the screen must have a "
                       "positive size",
                       gameObject().name());
        }
        return 1.0f;
    }
    const float byWidth = screenSize.x / referenceResolution.x;
    const float byHeight = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float widthLog = std::log2(byWidth);
    const float heightLog = std::log2(byHeight);
    // Halfway between ratios of 2 by width and 1 by height, the logs 1 and 0 blend to 0.5, giving
    // about 1.41, where a plain average would give 1.5.
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

} // namespace engine::ui
