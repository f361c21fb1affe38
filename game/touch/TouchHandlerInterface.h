// A scene object's receiver of touches: a component told of each touch with its finger id and
// world position. Touchable objects derive from it; each registers with the run's
// TouchHandlerExtended before its first frame and unregisters when destroyed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace game {

class TouchHandlerExtended;

class TouchHandlerInterface : public engine::Behaviour {
public:
    // The fingers some touchable object holds, shared by all, so that one finger touches at
    // most one object at a time.
    static inline std::vector<int> fingerIds;

    virtual void onTouchBegan(int touchFingerId, engine::Vec2 touchPosition) = 0;
    virtual void ontouchStationary(int touchFingerId, engine::Vec2 touchPosition) = 0;
    virtual void onTouchMoved(int touchFingerId, engine::Vec2 touchPosition) = 0;
    virtual void onTouchEnded(int touchFingerId, engine::Vec2 touchPosition) = 0;
    virtual void onTouchPressed(int touchFingerId, engine::Vec2 touchPosition) = 0;

protected:
    void start() override;
    void onDestroy() override;

    // Whether the pointer is over an interface element (see PointerOverUI.h).
    static bool isPointerOverUIObject();
    static bool isClaimed(int fingerId);
    static void release(int fingerId);

    int actualTouchFingerId = -1;

private:
    engine::Ref<TouchHandlerExtended> m_dispatcher;
};

} // namespace game
