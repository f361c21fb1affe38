// Gives a tap on empty space something to show: a copy from an object pool appears where the
// finger came down and is switched on (a burst of bubbles, say). Space is empty where no
// touchable object lies under the finger, and no interface element that shows something or
// takes taps: a see-through scroll view's background is empty space.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/touch/TouchHandler.h"

#include <string>
#include <tuple>

namespace game {

class ObjectPooling;

class PoolOnTap : public engine::Behaviour {
public:
    using RequiredComponents = std::tuple<TouchHandler>;

    engine::Ref<ObjectPooling> pool;
    // The pool's tag to take copies from.
    std::string tag;

    // Whether nothing the child sees or can tap lies under this world and screen point.
    static bool isEmptySpace(engine::Vec2 worldPoint, engine::Vec2 screenPoint);

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void awake() override;

private:
    void tapped(int touchFingerId, engine::Vec2 touchPosition);
};

} // namespace game
