/*
 * Polls the input each time it is processed and turns button and touch changes into down and up
 * calls on colliders' objects. A press looks up the collider under the point and remembers its
 * object; the release goes to that remembered object without a new lookup. Mouse and finger each
 * keep their own press, so neither ends the other's.
 */
#include "engine/ui/ColliderPresses.h"

#include "engine/base/Service.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/HandlersOn.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine::ui {

void ColliderPresses::process(const Input& input) {
    if (mouseActsAsFinger(input.platform())) {
        if (input.getMouseButtonDown(0)) {
            press(m_mouse, input.mousePosition());
        }
        if (input.getMouseButtonUp(0)) {
            release(m_mouse);
        }
    }
    for (const Touch& touch : input.touches()) {
        if (touch.fingerId != 0) {
            continue;
        }
        if (touch.phase == TouchPhase::Began) {
            press(m_finger, touch.position);
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) {
            release(m_finger);
        }
    }
}

void ColliderPresses::press(Press& press, Vec2 screenPoint) {
    press.object = Ref<GameObject>(colliderUnder(screenPoint));
    execute<MouseDownHandler>(press.object, [](MouseDownHandler& h) { h.onMouseDown(); });
}

void ColliderPresses::release(Press& press) {
    // Emptied before the handler runs, so a further release without a new press has no object left
    // to tell.
    const Ref<GameObject> pressed = std::exchange(press.object, {});
    execute<MouseUpHandler>(pressed, [](MouseUpHandler& h) { h.onMouseUp(); });
}

GameObject* ColliderPresses::colliderUnder(Vec2 screenPoint) {
    // Front to back: the reverse of the drawing order, which is by depth, then by going live.
    const std::vector<Camera*>& live = service<Renderer>().cameras();
    std::vector<Camera*> cameras(live.rbegin(), live.rend());
    // Stable, so cameras of equal depth keep the reversed live order: A, B, C with depths 0, 1, 0
    // are tried as B, C, A.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
    for (const Camera* camera : cameras) {
        if (!camera->pixelRect().contains(screenPoint)) {
            continue;
        }
        const Vec3 world = camera->screenToWorldPoint({screenPoint.x, screenPoint.y, 0});
        // A layer must be both drawn by this camera and raycast by default; a miss here lets the
        // next camera try.
        const int mask = camera->cullingMask & Physics2D::kDefaultRaycastLayers;
        if (Collider2D* hit = service<Physics2D>().overlapPoint(Vec2(world), mask)) {
            return &hit->gameObject();
        }
    }
    return nullptr;
}

} // namespace engine::ui
