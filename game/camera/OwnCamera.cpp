/*
 * Looks the camera up once in take and returns that stored reference from get, so take has to run
 * first.
 */
#include "game/camera/OwnCamera.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace game {

void OwnCamera::take(const engine::Component& owner) {
    m_camera = engine::Ref<engine::Camera>(owner.gameObject().getComponent<engine::Camera>());
}

engine::Camera* OwnCamera::get(const engine::Component& owner) {
    if (m_camera) {
        return m_camera.get();
    }
    // The fitters ask on every update, so this flag keeps the error from repeating.
    if (!m_warned) {
        engine::Log::error("{} on '{}' has no camera on its object to fit", owner.type().name,
                           owner.gameObject().path());
        m_warned = true;
    }
    return nullptr;
}

} // namespace game
