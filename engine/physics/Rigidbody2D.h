// Makes a scene object a body of the 2D physics world: dynamic bodies fall and collide and
// write their pose to the transform after each fixed step; kinematic ones move only as told
// (velocity, movePosition); static ones stay where their transform puts them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldRef.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class RigidbodyConstraints2D { None, FreezeRotation, FreezePosition };

template <> struct EnumInfo<RigidbodyType2D> {
    static constexpr EnumMember members[] = {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}};
};
template <> struct EnumInfo<RigidbodyConstraints2D> {
    static constexpr EnumMember members[] = {
        {"None", 0}, {"FreezeRotation", 1}, {"FreezePosition", 2}};
};

class Collider2D;

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    float gravityScale = 1;

    void visitFields(FieldVisitor& fields) override;

    Vec2 position() const;
    // Degrees about z.
    float rotation() const;
    void setRotation(float degrees);
    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // Arrives at `position` at the end of the next fixed step, sweeping through what lies
    // between, so a dragged body pushes dynamic bodies instead of jumping over them.
    void movePosition(Vec2 position);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics2D;
    friend class Collider2D;

    void createBody();
    void destroyBody();
    void changeBody(void (Rigidbody2D::*change)());
    std::vector<Collider2D*> liveColliders() const;
    void applyFields();
    void sync();
    void beforeStep(float seconds, Vec2 gravity);
    void afterStep();
    void writeTransform();

    b2Body* m_body = nullptr;
    Vec2 m_velocity{0, 0};
    float m_angularVelocity = 0;
    std::optional<Vec2> m_moveTarget;
    Vec2 m_velocityBeforeMove{0, 0};
    Vec2 m_frozenPosition{0, 0};
    float m_writtenAngle = 0;
    Mat4 m_syncedMatrix{0.0f};
    RigidbodyType2D m_appliedType = RigidbodyType2D::Dynamic;
    RigidbodyConstraints2D m_appliedConstraints = RigidbodyConstraints2D::None;
    float m_appliedGravityScale = 1;
    std::int32_t m_registryIndex = -1;
};

} // namespace engine
