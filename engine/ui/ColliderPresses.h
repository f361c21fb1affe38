// Tells world objects that the primary pointer pressed their 2D collider and let it go, the
// way a mainstream engine's mouse messages to colliders do: the left mouse button where the
// mouse stands in for a finger, and the first finger (finger id 0). The collider is the one
// the child sees on top under the pointer, through the front-most live camera that shows one.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Input;
}

namespace engine::ui {

class ColliderPresses {
public:
    void process(const Input& input);

private:
    // One pointer's press: the object it went down on, if any.
    struct Press {
        Ref<GameObject> object;
    };

    static void press(Press& press, Vec2 screenPoint);
    static void release(Press& press);
    static GameObject* colliderUnder(Vec2 screenPoint);

    Press m_mouse;
    Press m_finger;
};

} // namespace engine::ui
