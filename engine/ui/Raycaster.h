// Finds what lies under a screen point, for the event system: the UI's graphics, or world
// objects through their colliders. Each raycaster lists its hits front to back; the event
// system asks its raycasters in the order they were added, so the UI's comes first.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine::ui {

struct RaycastResult {
    Ref<GameObject> gameObject;
    // A UI graphic rather than a world object.
    bool isUI = false;
    Vec2 screenPosition{0, 0};
};

class Raycaster {
public:
    virtual ~Raycaster() = default;
    virtual void raycast(Vec2 screenPoint, std::vector<RaycastResult>& hits) const = 0;
};

} // namespace engine::ui
