/*
 * Places and switches on a pooled copy where a touch begins. awake() ties tapped() to the object's
 * TouchHandler; tapped() then has isEmptySpace() check the place, asks the pool for a free copy,
 * moves it and activates it. The physics test needs the world point and the interface test the
 * screen point, so both are carried along.
 */
#include "game/common/PoolOnTap.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/common/ObjectPooling.h"

#include <algorithm>

namespace game {

namespace {

// The element shows something: a graphic that is not wholly transparent.
bool isSeen(const engine::GameObject& element) {
    const auto* graphic = element.getComponent<engine::ui::Graphic>();
    return graphic != nullptr && graphic->color.a > 0;
}

// The element, or one of its parents, answers presses or clicks.
bool takesTaps(const engine::GameObject& element) {
    // The climb to the root matters because the element that was hit may be just a label inside a
    // button, with the handler on the button.
    for (const engine::Transform* t = &element.transform(); t != nullptr; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            if (dynamic_cast<const engine::ui::PointerClickHandler*>(component.get()) ||
                dynamic_cast<const engine::ui::PointerDownHandler*>(component.get())) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

void PoolOnTap::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("pool", pool);
    fields("tag", tag);
}

void PoolOnTap::awake() {
    // The handler lives on this object, so it goes with this component.
    gameObject().getComponent<TouchHandler>()->touchBegan.add(this, &PoolOnTap::tapped);
}

bool PoolOnTap::isEmptySpace(engine::Vec2 worldPoint, engine::Vec2 screenPoint) {
    if (engine::Engine::physics().overlapPoint(worldPoint) != nullptr) {
        return false;
    }
    // Every hit is examined, not just the topmost, so a button under a see-through panel still
    // blocks the tap.
    const auto hits = engine::Engine::ui().events().raycastAll(screenPoint);
    return std::none_of(hits.begin(), hits.end(), [](const engine::ui::RaycastResult& hit) {
        return hit.gameObject && (isSeen(*hit.gameObject) || takesTaps(*hit.gameObject));
    });
}

void PoolOnTap::tapped(int, engine::Vec2 touchPosition) {
    const engine::Camera* camera = engine::Camera::main();
    // The subscription made in awake() is not removed on disabling, so the enabled state has to be
    // tested here.
    if (!isActiveAndEnabled() || !pool || camera == nullptr) {
        return;
    }
    const engine::Vec3 screen = camera->worldToScreenPoint({touchPosition, 0});
    if (!isEmptySpace(touchPosition, {screen.x, screen.y})) {
        return;
    }
    // Null when the tag is unknown or no copy is free and the pool cannot grow; the tap then shows
    // nothing.
    if (engine::GameObject* copy = pool->GetObjPool(tag)) {
        // The copy keeps its own z, so a tap changes its place but not its depth.
        const float z = copy->transform().position().z;
        copy->transform().setPosition({touchPosition.x, touchPosition.y, z});
        // Activated after the move, so whatever runs on enabling finds the new position. This also
        // marks the copy as taken for the pool.
        copy->setActive(true);
    }
}

} // namespace game
