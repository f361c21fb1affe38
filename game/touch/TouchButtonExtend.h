// Turns a press into press-began, pressed-every-frame and press-ended event lists, from the
// interface's pointer events on its element and from presses on its object's collider. A
// pointer dragged off the element ends the press there.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class TouchButtonExtend : public engine::Behaviour,
                          public engine::ui::PointerDownHandler,
                          public engine::ui::PointerUpHandler,
                          public engine::ui::PointerExitHandler,
                          public engine::ui::MouseDownHandler,
                          public engine::ui::MouseUpHandler {
public:
    // A pointer pressed on the interface element is down.
    bool pressed = false;
    // A press on the world collider is down.
    bool istouching = false;
    engine::EventList onPressed;
    engine::EventList onPressBegan;
    engine::EventList onPressEnded;

    void onPointerDown(const engine::ui::PointerEventData& event) override;
    void onPointerUp(const engine::ui::PointerEventData& event) override;
    void onPointerExit(const engine::ui::PointerEventData& event) override;
    void onMouseDown() override;
    void onMouseUp() override;

    void visitFields(engine::FieldVisitor& fields) override;
    void visitLiveState(engine::LiveStateVisitor& live) const override;

protected:
    // A press held on both at once is told twice a frame.
    void update() override;

private:
    void endInterfacePress();
};

} // namespace game
