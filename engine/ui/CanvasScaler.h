// How big a canvas's pixels are: one UI unit per screen pixel times a constant factor, or
// scaled so that a layout made for a reference resolution fits any screen, following its
// width, its height or a blend of both (in log space, as mainstream engines blend them).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldRef.h"
#include "engine/math/Math.h"

namespace engine::ui {

enum class UiScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// How a screen of another shape than the reference is met: by a blend of its width and height,
// or by the reference layout kept whole inside it (Expand: the UI never runs off the screen,
// which has room to spare in one direction), or filling it (Shrink: the UI covers the screen and
// runs past it in one direction).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    UiScaleMode uiScaleMode = UiScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vec2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // With MatchWidthOrHeight: 0 follows the width, 1 the height.
    float matchWidthOrHeight = 0;

    void visitFields(FieldVisitor& fields) override;

    // Screen pixels per UI unit on a screen of that size.
    float scaleFor(Vec2 screenSize) const;

private:
    // A bad reference resolution is reported once, not every frame.
    mutable bool m_reported = false;
};

} // namespace engine::ui

template <> struct engine::EnumInfo<engine::ui::UiScaleMode> {
    static constexpr EnumMember members[] = {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}};
};

template <> struct engine::EnumInfo<engine::ui::ScreenMatchMode> {
    static constexpr EnumMember members[] = {
        {"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}};
};
