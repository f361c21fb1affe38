/*
 * Follows one touch through the shared handler's began, pressed and ended events. fingerId holds
 * the state: -1 means idle, and began sets it when a touch lands on the object. Leaving the object
 * or lifting sets it back.
 */
#include "game/touch/TouchEvent.h"

#include "engine/core/FieldRef.h"
#include "engine/physics/Physics2D.h"
#include "engine/runtime/Engine.h"
#include "game/touch/TouchHandler.h"

namespace game {

void TouchEvent::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("onTouchBegan", onTouchBegan);
    fields("onTouchPressed", onTouchPressed);
    fields("onTouchEnded", onTouchEnded);
    fields("onTouchClick", onTouchClick);
}

void TouchEvent::start() {
    // Init has to come first, since instance may be empty until it has run.
    TouchHandler::Init();
    TouchHandler& handler = *TouchHandler::instance;
    handler.touchBegan.add(this, &TouchEvent::began);
    handler.touchPressed.add(this, &TouchEvent::pressed);
    handler.touchEnded.add(this, &TouchEvent::ended);
    fingerId = -1;
}

void TouchEvent::onDestroy() {
    // The handler may already be gone, for example with the scene that held it, and then there is
    // nothing to unsubscribe from.
    if (TouchHandler* handler = TouchHandler::instance.get()) {
        handler->touchBegan.remove(this, &TouchEvent::began);
        handler->touchPressed.remove(this, &TouchEvent::pressed);
        handler->touchEnded.remove(this, &TouchEvent::ended);
    }
}

bool TouchEvent::isOver(engine::Vec2 touchPosition) {
    // A ray of zero direction tests just the touched point. Only the one hit returned is compared,
    // so another object's collider reported there makes the answer no.
    raycastHit2D = engine::Engine::physics().raycast(touchPosition, {0, 0});
    return raycastHit2D && raycastHit2D.gameObject->name() == gameObject().name();
}

void TouchEvent::began(int touchFingerId, engine::Vec2 touchPosition) {
    if (fingerId != -1 || !isOver(touchPosition)) {
        return;
    }
    onTouchBegan.invoke();
    fingerId = touchFingerId;
}

// Any finger's call counts: the shared handler dispatches only the first finger.
void TouchEvent::pressed(int, engine::Vec2 touchPosition) {
    if (fingerId == -1) {
        return;
    }
    if (isOver(touchPosition)) {
        onTouchPressed.invoke();
        return;
    }
    // Sliding off ends the press without a click, and sliding back on raises nothing until a new
    // touch begins.
    onTouchEnded.invoke();
    fingerId = -1;
}

void TouchEvent::ended(int, engine::Vec2 touchPosition) {
    if (fingerId == -1) {
        return;
    }
    // Tested before onTouchEnded runs, so a listener that moves or hides the object cannot change
    // whether the click follows.
    const bool over = isOver(touchPosition);
    onTouchEnded.invoke();
    if (over) {
        onTouchClick.invoke();
    }
    fingerId = -1;
}

} // namespace game
