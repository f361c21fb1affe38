// A pressable element: a click on it raises its designer-bound onClick list while it is
// interactable, and it tints its target graphic for its state (normal, highlighted under a
// pointer, pressed, disabled), fading between tints in unscaled time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Button : public Behaviour,
               public PointerEnterHandler,
               public PointerExitHandler,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    bool interactable = true;
    // The graphic on the same object when none is set.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    EventList onClick;

    void visitFields(FieldVisitor& fields) override;
    void visitOperations(OperationVisitor& ops) override;

    SelectionState state() const;
    // Raises onClick as a click would, if the button is interactable and live.
    void press();

    void onPointerEnter(const PointerEventData& event) override;
    void onPointerExit(const PointerEventData& event) override;
    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;
    void onPointerClick(const PointerEventData& event) override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    Color targetTint() const;
    void tintAtOnce();

    bool m_pointerInside = false;
    bool m_pointerDown = false;
    Color m_fadeFrom = Color::white();
    Color m_fadeTo = Color::white();
    float m_fadeElapsed = 0;
};

} // namespace engine::ui
