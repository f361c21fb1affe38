/*
 * Awake picks a camera, publishes it with the wanted aspect in the shared statics, and SetCamera
 * fits the viewport from them. The pixel and mouse functions store nothing: they multiply the
 * camera's present viewport by the present screen size. After a change of screen size the viewport
 * itself stays as it was until SetCamera is called again.
 */
#include "game/camera/CameraRatio.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "game/camera/ScreenAspect.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

// Aspects count as equal when they agree in their first two decimals.
float twoDecimals(float aspect) {
    // Cuts rather than rounds: 1366 x 768 (1.7786) and 16:9 (1.7777) both give 1.77 and match,
    // while 1.769 gives 1.76 and does not.
    return float(int(aspect * 100)) / 100;
}

// The fitted viewport as fractions, or none without a live camera.
std::array<float, 4> fittedViewport() {
    // With the zeros, mousePosition returns the mouse unshifted and guiMousePosition clamps to (0,
    // 0).
    return CameraRatio::cam ? CameraRatio::cam->viewport : std::array<float, 4>{0, 0, 0, 0};
}

} // namespace

void CameraRatio::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("_wantedAspectRatio", _wantedAspectRatio);
}

void CameraRatio::awake() {
    engine::Camera* found = gameObject().getComponent<engine::Camera>();
    // A camera on this object wins over the main one. With neither, the shared values of an
    // earlier instance stay untouched.
    if (found == nullptr) {
        found = engine::Camera::main();
    }
    if (found == nullptr) {
        engine::Log::error("No camera available");
        return;
    }
    cam = engine::Ref<engine::Camera>(*found);
    wantedAspectRatio = _wantedAspectRatio;
    SetCamera();
}

void CameraRatio::SetCamera() {
    if (!cam) {
        return;
    }
    const float r = screenAspect(engine::Screen::width(), engine::Screen::height());
    if (twoDecimals(r) == twoDecimals(wantedAspectRatio)) {
        cam->viewport = {0, 0, 1, 1};
        // A full viewport leaves no bars to fill, so the background camera of an earlier fit goes.
        if (backgroundCam) {
            engine::Engine::world().destroy(backgroundCam->gameObject());
        }
        return;
    }
    if (wantedAspectRatio < r) {
        // Wanted 16:9 on a 2:1 screen: inset is 1 - 0.889 = 0.111, so the viewport starts at 0.056
        // and is 0.889 wide.
        const float inset = 1 - wantedAspectRatio / r;
        cam->viewport = {inset * 0.5f, 0, 1 - inset, 1};
    } else {
        // Wanted 16:9 on a 4:3 screen: inset is 1 - 0.75 = 0.25, so the viewport starts at 0.125
        // and is 0.75 high.
        const float inset = 1 - r / wantedAspectRatio;
        cam->viewport = {0, inset * 0.5f, 1, 1 - inset};
    }
    if (!backgroundCam) {
        makeBackgroundCamera();
    }
}

void CameraRatio::makeBackgroundCamera() {
    engine::GameObject& object = engine::Engine::world().createObject("BackgroundCam");
    auto& camera = object.addComponent<engine::Camera>();
    // The lowest depth puts it before the fitted camera, and the empty culling mask leaves it only
    // its black clear to draw.
    camera.depth = float(std::numeric_limits<int>::min());
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = engine::Color::black();
    camera.cullingMask = 0;
    backgroundCam = engine::Ref<engine::Camera>(camera);
}

int CameraRatio::screenWidth() {
    return int(fittedViewport()[2] * float(engine::Screen::width()));
}

int CameraRatio::screenHeight() {
    return int(fittedViewport()[3] * float(engine::Screen::height()));
}

int CameraRatio::xOffset() {
    return int(fittedViewport()[0] * float(engine::Screen::width()));
}

int CameraRatio::yOffset() {
    return int(fittedViewport()[1] * float(engine::Screen::height()));
}

engine::Rect CameraRatio::screenRect() {
    const auto [x, y, width, height] = fittedViewport();
    const float w = float(engine::Screen::width());
    const float h = float(engine::Screen::height());
    return {x * w, y * h, width * w, height * h};
}

engine::Vec3 CameraRatio::mousePosition() {
    const engine::Vec2 mouse = engine::Engine::input().mousePosition();
    return {mouse.x - float(xOffset()), mouse.y - float(yOffset()), 0};
}

engine::Vec2 CameraRatio::guiMousePosition() {
    const engine::Vec2 mouse = engine::Engine::input().mousePosition();
    const engine::Vec2 gui{mouse.x, float(engine::Screen::height()) - mouse.y};
    // SetCamera centres the viewport, so its margin is the same from the top as from the bottom
    // and the rectangle needs no flip.
    const engine::Rect bounds = screenRect();
    return {std::clamp(gui.x, bounds.x, bounds.width + bounds.x),
            std::clamp(gui.y, bounds.y, bounds.height + bounds.y)};
}

} // namespace game
