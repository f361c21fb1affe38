/*
 * Registers with the event system while enabled, and answers a raycast with at most one world
 * object: the collider that the physics service reports at the point, seen through the camera on
 * the same object.
 */
#include "engine/ui/Physics2DRaycaster.h"

#include "engine/base/Service.h"
#include "engine/core/FieldRef.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Physics2DRaycaster::visitFields(FieldVisitor& fields) {
    Component::visitFields(fields);
    fields("eventMask", eventMask);
}

void Physics2DRaycaster::onEnable() {
    service<UiSystem>().events().addRaycaster(*this);
}

void Physics2DRaycaster::onDisable() {
    service<UiSystem>().events().removeRaycaster(*this);
}

void Physics2DRaycaster::raycast(Vec2 screenPoint, std::vector<RaycastResult>& hits) const {
    const Camera* camera = gameObject().getComponent<Camera>();
    // A disabled camera, or a point outside its viewport, gives no hit.
    if (camera == nullptr || !camera->isActiveAndEnabled() ||
        !camera->pixelRect().contains(screenPoint)) {
        return;
    }
    const Vec3 world = camera->screenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    // A layer must be in all three masks; the default eventMask of -1 has every bit set and so
    // removes none.
    const int mask = eventMask & camera->cullingMask & Physics2D::kDefaultRaycastLayers;
    if (Collider2D* hit = service<Physics2D>().overlapPoint(Vec2(world), mask)) {
        hits.push_back({Ref<GameObject>(&hit->gameObject()), false, screenPoint});
    }
}

} // namespace engine::ui
