/*
 * Decides which finger holds the object. Began and pressed calls can lead to claim, while a lift
 * or a pressed call off the object leads to releaseTouch. isOutGameObject is false while the
 * object is held, actualTouchFingerId names the holder, and the list of claimed fingers keeps a
 * busy finger from claiming again.
 */
#include "game/touch/TouchGameObject.h"

#include "engine/core/FieldRef.h"
#include "engine/physics/Physics2D.h"
#include "engine/runtime/Engine.h"

namespace game {

void TouchGameObject::visitFields(engine::FieldVisitor& fields) {
    TouchHandlerInterface::visitFields(fields);
    fields("touchFromOut", touchFromOut);
    fields("onTouched", onTouched);
    fields("offTouched", offTouched);
}

void TouchGameObject::visitLiveState(engine::LiveStateVisitor& live) const {
    TouchHandlerInterface::visitLiveState(live);
    live("isOutGameObject", isOutGameObject);
    live("actualTouchFingerId", actualTouchFingerId);
}

bool TouchGameObject::hitsSelf(engine::Vec2 p) {
    touchOn = engine::Engine::physics().raycast(p, {0, 0});
    // Compares the object itself, not its name, so a same-named object does not count.
    return touchOn && touchOn.gameObject.get() == &gameObject();
}

void TouchGameObject::onTouchBegan(int touchFingerId, engine::Vec2 touchPosition) {
    // uiAllows stands last so that the interface raycast runs only when the other conditions
    // already hold.
    if (hitsSelf(touchPosition) && gameObject().activeInHierarchy() && !isClaimed(touchFingerId) &&
        isOutGameObject && uiAllows()) {
        claim(touchFingerId, touchPosition);
    }
}

void TouchGameObject::onTouchPressed(int touchFingerId, engine::Vec2 touchPosition) {
    if (hitsSelf(touchPosition)) {
        // A second finger sliding onto an object already held would take it over and leave
        // the first finger claimed for good, unable to touch anything again.
        if (touchFromOut && isOutGameObject && !isClaimed(touchFingerId) && uiAllows()) {
            claim(touchFingerId, touchPosition);
        }
        return;
    }
    // Any finger pressed elsewhere arrives here each frame, not just the holder; releaseTouch
    // sorts them out.
    releaseTouch(touchFingerId, touchPosition);
}

void TouchGameObject::onTouchEnded(int touchFingerId, engine::Vec2 touchPosition) {
    releaseTouch(touchFingerId, touchPosition);
}

void TouchGameObject::claim(int fingerId, engine::Vec2 p) {
    // The object is marked held before the listeners run, so a touch call made from one of them
    // cannot claim it a second time.
    isOutGameObject = false;
    fingerIds.push_back(fingerId);
    onTouched.invoke();
    if (touchBeganCallback) {
        touchBeganCallback(fingerId, p);
    }
    actualTouchFingerId = fingerId;
}

void TouchGameObject::releaseTouch(int fingerId, engine::Vec2 p) {
    // If finger 1 holds the object and finger 3 lifts, 3 differs from 1 and the hold goes on.
    if (fingerId != actualTouchFingerId || isOutGameObject) {
        return;
    }
    isOutGameObject = true;
    offTouched.invoke();
    if (touchEndedCallback) {
        touchEndedCallback(fingerId, p);
    }
    // The finger stays claimed until the listeners and the callback have run, so isClaimed still
    // refuses it during them.
    release(actualTouchFingerId);
    actualTouchFingerId = -1;
}

} // namespace game
