#include "game/common/FollowFinger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void FollowFinger::awake() {
    // The handler lives on this object, so it goes with this component.
    TouchHandler& handler = *gameObject().getComponent<TouchHandler>();
    handler.touchBegan.add(this, &FollowFinger::moveTo);
    handler.touchPressed.add(this, &FollowFinger::moveTo);
}

void FollowFinger::moveTo(int, engine::Vec2 touchPosition) {
    if (isActiveAndEnabled()) {
        const float z = transform().position().z;
        transform().setPosition({touchPosition.x, touchPosition.y, z});
    }
}

} // namespace game
