// A scene object's receiver of touches: a component told of each touch with its finger id and
// world position. Touchable objects derive from it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace game {

class TouchHandlerInterface : public engine::Behaviour {
public:
    virtual void onTouchBegan(int touchFingerId, engine::Vec2 touchPosition) = 0;
    virtual void ontouchStationary(int touchFingerId, engine::Vec2 touchPosition) = 0;
    virtual void onTouchMoved(int touchFingerId, engine::Vec2 touchPosition) = 0;
    virtual void onTouchEnded(int touchFingerId, engine::Vec2 touchPosition) = 0;
    virtual void onTouchPressed(int touchFingerId, engine::Vec2 touchPosition) = 0;
};

} // namespace game
