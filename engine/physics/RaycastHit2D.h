// What a physics query found: the collider, its object, where and how far along the ray.
// Tests as false when nothing was hit.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider2D.h"

namespace engine {

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Ref<GameObject> gameObject;
    Vec2 point{0, 0};
    // The surface normal at the point; against the ray when the ray starts inside.
    Vec2 normal{0, 0};
    float distance = 0;

    explicit operator bool() const { return static_cast<bool>(collider); }
};

} // namespace engine
