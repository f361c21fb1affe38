// Makes a scene object touchable: a finger that comes down on its collider touches it, and so
// does one that slides onto it (unless touchFromOut is off); the finger lifting or leaving it
// releases it. A finger touches at most one such object at a time.
#pragma once

#include "engine/core/EventList.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/touch/TouchHandlerInterface.h"

#include <functional>

namespace game {

class TouchGameObject : public TouchHandlerInterface {
public:
    using TouchEventCallback = std::function<void(int touchFingerId, engine::Vec2 touchPosition)>;

    bool touchFromOut = true;
    engine::EventList onTouched;
    engine::EventList offTouched;

    void onTouchBegan(TouchEventCallback callback) { touchBeganCallback = std::move(callback); }
    void onTouchEnded(TouchEventCallback callback) { touchEndedCallback = std::move(callback); }
    // Lets touches count where the pointer is over an interface element.
    void setThroughUI(bool throughUI) { forceThroughUI = throughUI; }

    void onTouchBegan(int touchFingerId, engine::Vec2 touchPosition) override;
    void ontouchStationary(int, engine::Vec2) override {}
    void onTouchMoved(int, engine::Vec2) override {}
    void onTouchEnded(int touchFingerId, engine::Vec2 touchPosition) override;
    void onTouchPressed(int touchFingerId, engine::Vec2 touchPosition) override;

    void visitFields(engine::FieldVisitor& fields) override;
    void visitLiveState(engine::LiveStateVisitor& live) const override;

protected:
    TouchEventCallback touchBeganCallback;
    TouchEventCallback touchEndedCallback;

private:
    // Whether the point test at p finds this object's own collider.
    bool hitsSelf(engine::Vec2 p);
    bool uiAllows() const { return forceThroughUI || !isPointerOverUIObject(); }
    void claim(int fingerId, engine::Vec2 p);
    void releaseTouch(int fingerId, engine::Vec2 p);

    engine::RaycastHit2D touchOn;
    bool forceThroughUI = false;
    bool isOutGameObject = true;
};

} // namespace game
