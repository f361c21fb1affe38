/*
 * Maps points between the world and screen or viewport pixels for an orthographic view, and keeps
 * the camera registered with the Renderer while it is enabled. The mappings share pixelRect for
 * the area, pixelsPerUnit for the scale and worldToCamera for the pose, so what is drawn and what
 * a screen point hits agree.
 */
#include "engine/render/Camera.h"

#include "engine/base/Service.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Keeps a zero or negative size, or the zero scale of an empty viewport, from becoming a divisor.
constexpr float kSmallestSize = 1e-4f;

} // namespace

void Camera::visitFields(FieldVisitor& fields) {
    Component::visitFields(fields);
    fields("orthographicSize", orthographicSize);
    fields("viewport", viewport);
    fields("depth", depth);
    fields("clearFlags", clearFlags);
    fields("backgroundColor", backgroundColor);
    fields("cullingMask", cullingMask);
}

Camera* Camera::main() {
    for (Camera* camera : service<Renderer>().cameras()) {
        if (camera->gameObject().compareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

Event<Camera&>& Camera::onPreCull() {
    return service<Renderer>().preCull();
}

Rect Camera::pixelRect() const {
    const float w = float(Screen::width());
    const float h = float(Screen::height());
    // Edges are rounded, not the width, so viewports that share an edge meet without gap or
    // overlap: on a screen 101 pixels wide, the halves become 0 to 51 and 51 to 101.
    const float x0 = std::round(std::clamp(viewport[0], 0.0f, 1.0f) * w);
    const float y0 = std::round(std::clamp(viewport[1], 0.0f, 1.0f) * h);
    const float x1 = std::round(std::clamp(viewport[0] + viewport[2], 0.0f, 1.0f) * w);
    const float y1 = std::round(std::clamp(viewport[1] + viewport[3], 0.0f, 1.0f) * h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

// The height shows twice orthographicSize: 720 pixels at size 5 give 72 pixels per unit. The same
// scale serves both axes, so a wider viewport shows more world instead of stretching it.
float Camera::pixelsPerUnit(const Rect& pixels) const {
    return pixels.height / (2.0f * std::max(orthographicSize, kSmallestSize));
}

Mat4 Camera::worldToCamera() const {
    // The camera's scale does not zoom: only its size does.
    const Transform& t = transform();
    const Mat4 placed = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(placed);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Rect pixels = pixelRect();
    const float scale = pixelsPerUnit(pixels);
    const Vec3 local(worldToCamera() * Vec4(world, 1));
    const Vec2 centre = pixels.center();
    return {centre.x + local.x * scale, centre.y + local.y * scale, local.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Rect pixels = pixelRect();
    const float scale = std::max(pixelsPerUnit(pixels), kSmallestSize);
    const Vec2 centre = pixels.center();
    const Vec3 local((screen.x - centre.x) / scale, (screen.y - centre.y) / scale, screen.z);
    return Vec3(glm::inverse(worldToCamera()) * Vec4(local, 1));
}

Mat4 Camera::worldToViewportPixels() const {
    const Rect pixels = pixelRect();
    const float scale = pixelsPerUnit(pixels);
    Mat4 toPixels(1.0f);
    toPixels[0][0] = scale;
    // The camera's y points up and these pixels count down from the top, hence the minus; the
    // translation below puts the camera's centre in the middle of the viewport.
    toPixels[1][1] = -scale;
    toPixels[3][0] = pixels.width * 0.5f;
    toPixels[3][1] = pixels.height * 0.5f;
    return toPixels * worldToCamera();
}

void Camera::onEnable() {
    service<Renderer>().addCamera(*this);
}

void Camera::onDisable() {
    service<Renderer>().removeCamera(*this);
}

} // namespace engine
