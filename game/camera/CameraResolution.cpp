/*
 * Refits the viewport from start and update when the screen's size differs from the last fitted
 * one, and clears to black from a pre-cull handler that lives only while the component is enabled.
 */
#include "game/camera/CameraResolution.h"

#include "engine/core/FieldRef.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/camera/ScreenAspect.h"

namespace game {

void CameraResolution::visitLiveState(engine::LiveStateVisitor& live) const {
    Behaviour::visitLiveState(live);
    live("ScreenSizeX", ScreenSizeX);
    live("ScreenSizeY", ScreenSizeY);
}

void CameraResolution::awake() {
    camera.take(*this);
}

void CameraResolution::onEnable() {
    m_preCull =
        engine::Camera::onPreCull().add([this](engine::Camera& culling) { paintBars(culling); });
}

// The handler captures `this`, so it must be removed before the component goes.
void CameraResolution::onDisable() {
    engine::Camera::onPreCull().remove(m_preCull);
}

void CameraResolution::start() {
    RescaleCamera();
}

void CameraResolution::update() {
    RescaleCamera();
}

void CameraResolution::RescaleCamera() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    if (w == ScreenSizeX && h == ScreenSizeY) {
        return;
    }
    engine::Camera* fitted = camera.get(*this);
    if (fitted == nullptr) {
        return;
    }
    const float a = screenAspect(w, h) / kWideAspect;
    // On a 4:3 screen a = 0.75, giving a viewport 0.75 high that starts at 0.125.
    if (a < 1) {
        fitted->viewport = {0, (1 - a) * 0.5f, 1, a};
    } else {
        const float width = 1 / a;
        fitted->viewport = {(1 - width) * 0.5f, 0, width, 1};
    }
    ScreenSizeX = w;
    ScreenSizeY = h;
}

void CameraResolution::paintBars(engine::Camera& culling) {
    // The event is shared between cameras, so the clear is limited to the one fitted here.
    if (&culling == camera.get(*this)) {
        engine::Screen::clear(engine::Color::black());
    }
}

} // namespace game
