/*
 * Compares the screen's size with the last fitted one in each update and hands the camera to the
 * subclass's fit only when they differ.
 */
#include "game/camera/AdaptativeCamera.h"

#include "engine/core/FieldRef.h"
#include "engine/render/Screen.h"
#include "game/camera/TargetWidthTween.h"

namespace game {

void AdaptativeCamera::visitLiveState(engine::LiveStateVisitor& live) const {
    Behaviour::visitLiveState(live);
    live("targetWidth", targetWidth);
    live("height", height);
    live("ScreenSizeX", ScreenSizeX);
    live("ScreenSizeY", ScreenSizeY);
}

void AdaptativeCamera::setTargetWidth(int newTargetWidth, float time) {
    tweenTargetWidth(*this, targetWidth, newTargetWidth, time);
}

void AdaptativeCamera::awake() {
    camera.take(*this);
}

void AdaptativeCamera::update() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    if (w == ScreenSizeX && h == ScreenSizeY) {
        return;
    }
    engine::Camera* fitted = camera.get(*this);
    if (fitted == nullptr) {
        return;
    }
    fit(*fitted, w, h);
    // Stored only after a fit, so a frame without a camera leaves the old size and the next one
    // tries again.
    ScreenSizeX = w;
    ScreenSizeY = h;
}

} // namespace game
