/*
 * Feeds two independent press sources into the same three event lists. Each source has its own
 * flag, set when its press begins and cleared when it ends, and update reads both flags to repeat
 * onPressed while a press lasts.
 */
#include "game/touch/TouchButtonExtend.h"

#include "engine/core/FieldRef.h"

namespace game {

void TouchButtonExtend::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("onPressed", onPressed);
    fields("onPressBegan", onPressBegan);
    fields("onPressEnded", onPressEnded);
}

void TouchButtonExtend::visitLiveState(engine::LiveStateVisitor& live) const {
    Behaviour::visitLiveState(live);
    live("pressed", pressed);
    live("istouching", istouching);
}

void TouchButtonExtend::onPointerDown(const engine::ui::PointerEventData&) {
    pressed = true;
    onPressBegan.invoke();
}

void TouchButtonExtend::onPointerUp(const engine::ui::PointerEventData&) {
    endInterfacePress();
}

void TouchButtonExtend::onPointerExit(const engine::ui::PointerEventData&) {
    endInterfacePress();
}

// Pointer up and pointer exit both end here, and the flag lets only the first of them raise
// onPressEnded. An exit by a pointer that never pressed the element is ignored the same way.
void TouchButtonExtend::endInterfacePress() {
    if (!pressed) {
        return;
    }
    pressed = false;
    onPressEnded.invoke();
}

void TouchButtonExtend::onMouseDown() {
    istouching = true;
    onPressBegan.invoke();
}

void TouchButtonExtend::onMouseUp() {
    istouching = false;
    onPressEnded.invoke();
}

void TouchButtonExtend::update() {
    if (pressed) {
        onPressed.invoke();
    }
    if (istouching) {
        onPressed.invoke();
    }
}

} // namespace game
