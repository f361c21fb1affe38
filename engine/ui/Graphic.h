// The base of what a canvas draws (images, text): a colour, whether pointers can hit it, and
// a tint that transitions such as a button's multiply in without touching the colour the
// scene set.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/CanvasDrawable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

class Graphic : public Component, public CanvasDrawable {
public:
    using RequiredComponents = std::tuple<RectTransform>;

    Color color = Color::white();
    bool raycastTarget = true;

    void visitFields(FieldVisitor& fields) override;

    Color tint() const { return m_tint; }
    void setTint(Color tint) { m_tint = tint; }
    Color displayedColor() const;

    RectTransform& rectTransform() const;
    // The element's screen rectangle (its world corners' bounds).
    Rect screenRect() const;

private:
    Color m_tint = Color::white();
};

} // namespace engine::ui
