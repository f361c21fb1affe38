/*
 * Takes the camera in awake, then sets its orthographic size from the screen height on each
 * update.
 */
#include "game/camera/PixelDensityCamera.h"

#include "engine/core/FieldRef.h"
#include "engine/render/Screen.h"

namespace game {

void PixelDensityCamera::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("pixelsToUnits", pixelsToUnits);
}

void PixelDensityCamera::awake() {
    camera.take(*this);
}

void PixelDensityCamera::update() {
    if (engine::Camera* fitted = camera.get(*this)) {
        // The size is half the visible height: 1080 pixels at 100 per unit make 10.8 units, hence
        // 5.4.
        fitted->orthographicSize = float(engine::Screen::height()) / pixelsToUnits * 0.5f;
    }
}

} // namespace game
