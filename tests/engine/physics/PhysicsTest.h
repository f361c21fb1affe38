// A fixture for the 2D physics tests: an engine, and short ways to make objects with
// colliders and bodies where a test wants them.
#pragma once

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Engine.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace testing_support {

class PhysicsTest : public EngineTest {
protected:
    engine::Physics2D& physics() { return engine::Engine::physics(); }

    // The position is set before any collider is added, so the colliders made by the helpers below
    // start at their place.
    engine::GameObject& placed(std::string name, engine::Vec3 position) {
        engine::GameObject& o = object(std::move(name));
        o.transform().setPosition(position);
        return o;
    }
    // The size is assigned after the collider has been added, so the sync has to follow it. A test
    // that changes more fields on the returned collider does so after this sync. The object owns
    // the collider; the reference is good only while it lives.
    engine::BoxCollider2D& box(std::string name, engine::Vec3 position,
                               engine::Vec2 size = {1, 1}) {
        auto& collider = placed(std::move(name), position).addComponent<engine::BoxCollider2D>();
        collider.size = size;
        physics().syncTransforms();
        return collider;
    }
    engine::CircleCollider2D& circle(std::string name, engine::Vec3 position, float radius) {
        auto& collider = placed(std::move(name), position).addComponent<engine::CircleCollider2D>();
        collider.radius = radius;
        physics().syncTransforms();
        return collider;
    }
    // The points are relative to the object: (2, 1) on an object at (5, 0) lies at (7, 1) in the
    // world.
    engine::PolygonCollider2D& polygon(std::string name, engine::Vec3 position,
                                       std::vector<engine::Vec2> points) {
        auto& collider =
            placed(std::move(name), position).addComponent<engine::PolygonCollider2D>();
        collider.points = std::move(points);
        physics().syncTransforms();
        return collider;
    }
    // The name of the object under the point, or "" for none.
    std::string at(engine::Vec2 point, int layerMask = engine::Physics2D::kDefaultRaycastLayers) {
        engine::Collider2D* found = physics().overlapPoint(point, layerMask);
        // Only the name comes back, so objects that a test must tell apart need different names,
        // and none should be empty.
        return found ? found->gameObject().name() : "";
    }
};

} // namespace testing_support
