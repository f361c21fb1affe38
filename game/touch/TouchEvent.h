// Raises a scene's event lists for a touch on its object, through the shared TouchHandler:
// began, pressed while over it, ended when the touch lifts or leaves, and click when it lifts
// over it. It follows one touch at a time. The object is recognised by its name, so a
// same-named twin's collider counts as its own.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace game {

class TouchEvent : public engine::Behaviour {
public:
    engine::EventList onTouchBegan;
    engine::EventList onTouchPressed;
    engine::EventList onTouchEnded;
    engine::EventList onTouchClick;

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void start() override;
    void onDestroy() override;

private:
    bool isOver(engine::Vec2 touchPosition);
    void began(int touchFingerId, engine::Vec2 touchPosition);
    void pressed(int touchFingerId, engine::Vec2 touchPosition);
    void ended(int touchFingerId, engine::Vec2 touchPosition);

    engine::RaycastHit2D raycastHit2D;
    int fingerId = -1;
};

} // namespace game
