// The shape of a scene object in 2D physics, whatever its outline. It puts its pieces on the
// rigid body of its object, or, without one, on a static body of its own that follows the
// transform. Game code holds "the collider" of an object through this base.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class b2Body;
class b2Shape;

namespace engine {

class Physics2D;
class Rigidbody2D;

class Collider2D : public Component {
public:
    // In the object's own space, so it turns and scales with the transform.
    Vec2 offset{0, 0};
    // Touches nothing but is still found by point tests and rays.
    bool isTrigger = false;
    // How much of its speed a body keeps when it bounces off this collider, 0 to 1; of two
    // colliders that meet, the bouncier one counts.
    float bounciness = 0;

    void visitFields(FieldVisitor& fields) override;

    // The rigid body it moves with; none when the collider is static.
    Rigidbody2D* attachedRigidbody() const;
    // Against the shape as the physics world holds it (see Physics2D::syncTransforms).
    bool overlapPoint(Vec2 point) const;

protected:
    // Adds the outline's pieces, in the object's space stretched by `scale` (the lossy
    // scale in the plane), through addPolygon and addCircle.
    virtual void buildShapes(Vec2 scale) = 0;
    // The fields the outline is made of, as floats, so that a change at run time is noticed.
    virtual std::span<const float> shapeFields() const = 0;

    // A piece that is too small for the physics world (a scale of zero) is left out.
    void addPolygon(std::span<const Vec2> convexCorners);
    void addCircle(Vec2 center, float radius);

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2D;
    friend class Rigidbody2D;

    void attach();
    void detach();
    void sync();
    void rebuildShapes();
    void destroyFixtures();
    void addFixture(const b2Shape& shape);
    std::array<float, 6> ownShapeFields() const;
    bool shapeChanged() const;

    b2Body* m_body = nullptr;
    bool m_ownsBody = false;
    Mat4 m_syncedMatrix{0.0f};
    Vec2 m_scale{1, 1};
    float m_worldZ = 0;
    std::array<float, 6> m_builtOwnFields{};
    std::vector<float> m_builtShapeFields;
    std::uint64_t m_enableSerial = 0;
    std::int32_t m_registryIndex = -1;
};

} // namespace engine
