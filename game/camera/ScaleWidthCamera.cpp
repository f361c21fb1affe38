/*
 * Works out a design height from the screen's shape on each update and sizes the camera to it, so
 * a width the tween has changed shows at the next update.
 */
#include "game/camera/ScaleWidthCamera.h"

#include "engine/core/FieldRef.h"
#include "engine/render/Screen.h"
#include "game/camera/ScreenAspect.h"
#include "game/camera/TargetWidthTween.h"

namespace game {

void ScaleWidthCamera::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("targetWidth", targetWidth);
    fields("pixelsToUnits", pixelsToUnits);
}

void ScaleWidthCamera::visitLiveState(engine::LiveStateVisitor& live) const {
    Behaviour::visitLiveState(live);
    live("height", height);
}

void ScaleWidthCamera::setTargetWidth(int newTargetWidth, float time) {
    tweenTargetWidth(*this, targetWidth, newTargetWidth, time);
}

void ScaleWidthCamera::awake() {
    camera.take(*this);
}

void ScaleWidthCamera::update() {
    engine::Camera* fitted = camera.get(*this);
    if (fitted == nullptr) {
        return;
    }
    const float w = float(engine::Screen::width());
    const float h = float(engine::Screen::height());
    // 640 design pixels across a 1080 by 1920 screen need a height of 1137.78, rounded to 1138,
    // which gives a size of 5.69 at 100 pixels per unit.
    height = rnd(float(targetWidth) / w * h);
    fitted->orthographicSize = float(height) / pixelsToUnits * 0.5f;
}

} // namespace game
