// The camera on a fitter's own scene object, taken when the fitter wakes. A fitter placed on an
// object without one logs that once and fits nothing.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {
class Component;
}

namespace game {

class OwnCamera {
public:
    void take(const engine::Component& owner);
    // None, logged the first time, when the object has no live camera.
    engine::Camera* get(const engine::Component& owner);

private:
    engine::Ref<engine::Camera> m_camera;
    bool m_warned = false;
};

} // namespace game
