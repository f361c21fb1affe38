/*
 * Pointer events only set two flags, and state() derives the button's state from them and from
 * interactable whenever it is asked. Each update turns that state into a wanted tint and starts a
 * new fade when it differs from the one being faded to, so changes to interactable or to the
 * colours need no notification. Clicks take a separate path, through press() to onClick.
 */
#include "engine/ui/Button.h"

#include "engine/base/Service.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine::ui {
namespace {

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

} // namespace

void Button::visitFields(FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("interactable", interactable);
    fields("targetGraphic", targetGraphic);
    fields("normalColor", normalColor);
    fields("highlightedColor", highlightedColor);
    fields("pressedColor", pressedColor);
    fields("disabledColor", disabledColor);
    fields("colorMultiplier", colorMultiplier);
    fields("fadeDuration", fadeDuration);
    fields("onClick", onClick);
}

void Button::visitOperations(OperationVisitor& ops) {
    ops("press", [this] { press(); });
    ops("setInteractable", [this](bool on) { interactable = on; });
}

// Disabled wins over the pointer. Pressed needs the pointer both down and inside: dragging off
// while holding gives Normal, and dragging back gives Pressed again.
SelectionState Button::state() const {
    if (!interactable) {
        return SelectionState::Disabled;
    }
    if (m_pointerDown && m_pointerInside) {
        return SelectionState::Pressed;
    }
    return m_pointerInside ? SelectionState::Highlighted : SelectionState::Normal;
}

void Button::press() {
    if (interactable && isActiveAndEnabled()) {
        onClick.invoke();
    }
}

void Button::onPointerEnter(const PointerEventData&) {
    m_pointerInside = true;
}

void Button::onPointerExit(const PointerEventData&) {
    m_pointerInside = false;
}

void Button::onPointerDown(const PointerEventData&) {
    m_pointerDown = true;
}

void Button::onPointerUp(const PointerEventData&) {
    m_pointerDown = false;
}

void Button::onPointerClick(const PointerEventData&) {
    press();
}

void Button::awake() {
    if (!targetGraphic) {
        targetGraphic = Ref<Graphic>(gameObject().getComponent<Graphic>());
    }
}

void Button::onEnable() {
    tintAtOnce();
}

// Both flags are cleared so that the button does not come back highlighted or pressed, as onEnable
// takes its tint from them.
void Button::onDisable() {
    m_pointerInside = false;
    m_pointerDown = false;
    if (Graphic* graphic = targetGraphic.get()) {
        graphic->setTint(Color::white());
    }
}

Color Button::targetTint() const {
    Color tint = normalColor;
    switch (state()) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        tint = highlightedColor;
        break;
    case SelectionState::Pressed:
        tint = pressedColor;
        break;
    case SelectionState::Disabled:
        tint = disabledColor;
        break;
    }
    const float m = colorMultiplier;
    // Alpha is multiplied too, and each channel is capped at 1: with a multiplier of 1.5, 0.78
    // becomes 1 and an alpha of 0.5 becomes 0.75.
    return {std::min(tint.r * m, 1.0f), std::min(tint.g * m, 1.0f), std::min(tint.b * m, 1.0f),
            std::min(tint.a * m, 1.0f)};
}

void Button::tintAtOnce() {
    m_fadeFrom = m_fadeTo = targetTint();
    // Marks the fade as already finished, so the next update holds this tint and does not fade
    // towards it.
    m_fadeElapsed = fadeDuration;
    if (Graphic* graphic = targetGraphic.get()) {
        graphic->setTint(m_fadeTo);
    }
}

void Button::update() {
    Graphic* graphic = targetGraphic.get();
    if (graphic == nullptr) {
        return;
    }
    const Color wanted = targetTint();
    if (!(wanted == m_fadeTo)) {
        // Starts from the tint now showing, not the old target, so a change in the middle of a
        // fade does not jump.
        m_fadeFrom = graphic->tint();
        m_fadeTo = wanted;
        m_fadeElapsed = 0;
    }
    m_fadeElapsed += service<Time>().unscaledDeltaTime();
    // A duration of 0 or less skips the division and shows the target at once; with 0.1, 0.05
    // seconds gives a half mix.
    const float t = fadeDuration > 0 ? std::clamp(m_fadeElapsed / fadeDuration, 0.0f, 1.0f) : 1.0f;
    graphic->setTint(mix(m_fadeFrom, m_fadeTo, t));
}

} // namespace engine::ui
