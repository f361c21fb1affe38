/*
 * Creates four box colliders as children at start, then keeps them around the main camera's view.
 * A late update works out the view's rectangle and moves the walls only when it differs from the
 * one last placed.
 */
#include "game/camera/CameraEdgeWalls.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace game {

using engine::Vec2;

void CameraEdgeWalls::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("thickness", thickness);
    fields("bounciness", bounciness);
}

void CameraEdgeWalls::start() {
    for (auto& wall : m_walls) {
        engine::GameObject& object = world().createObject("Wall");
        object.transform().setParent(&transform(), false);
        wall = engine::Ref<engine::BoxCollider2D>(object.addComponent<engine::BoxCollider2D>());
        wall->bounciness = bounciness;
    }
    lateUpdate();
}

void CameraEdgeWalls::lateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        return;
    }
    const Vec2 centre(camera->transform().position());
    // The orthographic size is half the view's height: size 5 at aspect 1.6 gives a half of (8,
    // 5), a view 16 by 10.
    const Vec2 half(camera->orthographicSize * camera->aspect(), camera->orthographicSize);
    const View view{centre - half, centre + half};
    if (!(view == m_placed)) {
        place(view);
    }
}

void CameraEdgeWalls::place(const View& view) {
    // The view alone triggers a placement, so a changed `thickness` waits for the next change of
    // view.
    m_placed = view;
    const Vec2 size = view.max - view.min;
    const Vec2 middle = (view.min + view.max) * 0.5f;
    // For a view from (-8, -5) to (8, 5) and t = 1, the left wall is centred at (-8.5, 0) and
    // sized 1 by 12, its inner face on the view's edge.
    const float t = thickness;
    // Left, right, floor, ceiling; each long enough to close the corners.
    const std::array<std::pair<Vec2, Vec2>, 4> walls{{
        {{view.min.x - t / 2, middle.y}, {t, size.y + 2 * t}},
        {{view.max.x + t / 2, middle.y}, {t, size.y + 2 * t}},
        {{middle.x, view.min.y - t / 2}, {size.x + 2 * t, t}},
        {{middle.x, view.max.y + t / 2}, {size.x + 2 * t, t}},
    }};
    for (std::size_t i = 0; i < walls.size(); ++i) {
        if (engine::BoxCollider2D* wall = m_walls[i].get()) {
            wall->transform().setPosition({walls[i].first, 0});
            wall->size = walls[i].second;
        }
    }
}

} // namespace game
