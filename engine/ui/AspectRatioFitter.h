// Keeps an element at one aspect ratio inside its parent's rectangle: the whole element shown
// in it (FitInParent, bars beside or above), or the parent covered by it (EnvelopeParent, the
// overflow cut by the screen), so that a picture made for one screen shape is never stretched
// on another. The element's pivot is the point of it kept on the same point of the parent: the
// default, its centre, centres it. The layout pass sizes the element before placing it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldRef.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class AspectMode { None, FitInParent, EnvelopeParent };

class AspectRatioFitter : public Component {
public:
    using RequiredComponents = std::tuple<RectTransform>;

    AspectMode aspectMode = AspectMode::None;
    // Width over height; not positive keeps the element as it is.
    float aspectRatio = 1;

    void visitFields(FieldVisitor& fields) override;

    // Sets the element's anchors and size for its parent's rectangle now.
    void fit();
};

} // namespace engine::ui

template <> struct engine::EnumInfo<engine::ui::AspectMode> {
    static constexpr EnumMember members[] = {
        {"None", 0}, {"FitInParent", 1}, {"EnvelopeParent", 2}};
};
