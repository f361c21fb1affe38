// Lets the event system reach world objects: a component beside a camera that finds, under a
// screen point inside the camera's viewport, the 2D collider the child sees on top, among the
// layers the camera draws. World buttons take their pointer events through it.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/ui/Raycaster.h"

#include <tuple>

namespace engine::ui {

class Physics2DRaycaster final : public Component, public Raycaster {
public:
    using RequiredComponents = std::tuple<Camera>;

    // Layers whose colliders take events, within those the camera draws.
    int eventMask = -1;

    void visitFields(FieldVisitor& fields) override;
    void raycast(Vec2 screenPoint, std::vector<RaycastResult>& hits) const override;

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine::ui
