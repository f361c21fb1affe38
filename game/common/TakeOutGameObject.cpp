/*
 * Works out the world x of the screen's right edge and moves the object past it by its drawn
 * width.
 */
#include "game/common/TakeOutGameObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Screen.h"

namespace game {

void TakeOutGameObject::Right(engine::GameObject& object) {
    auto* renderer = object.getComponent<engine::Drawable>();
    const engine::Camera* camera = engine::Camera::main();
    if (renderer == nullptr || camera == nullptr) {
        engine::Log::error("TakeOutGameObject.Right: '{}' needs a renderer and a main camera",
                           object.path());
        return;
    }
    const float edge = camera
                           ->screenToWorldPoint(
                               {float(engine::Screen::width()), float(engine::Screen::height()), 0})
                           .x;
    engine::Vec3 at = object.transform().position();
    // A whole width, not half, clears the edge wherever the pivot lies within the drawing: with
    // the edge at 5 and a width of 2, x becomes 7 and a centred drawing starts at 6.
    at.x = edge + renderer->bounds().width;
    object.transform().setPosition(at);
}

} // namespace game
