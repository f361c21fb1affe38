/*
 * Mirrors a scene object's transform and fields into a Box2D body and writes the simulated pose
 * back. While there is no body, position, rotation and velocity calls work on the transform or on
 * stored velocities. Before a step, sync takes in changes and beforeStep turns a requested move
 * into a velocity; afterStep undoes that velocity, holds a frozen position and writes the
 * transform. The matrix and angle recorded at each exchange tell changes by game code from the
 * body's own writes. Angles are degrees for callers and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/base/Service.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Box2DConversions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr float kDegreesPerRadian = 180.0f / glm::pi<float>();

b2BodyType boxType(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

Quat aboutZ(float radians) {
    return glm::angleAxis(radians, Vec3(0, 0, 1));
}

} // namespace

void Rigidbody2D::visitFields(FieldVisitor& fields) {
    Component::visitFields(fields);
    fields("bodyType", bodyType);
    fields("constraints", constraints);
    fields("gravityScale", gravityScale);
}

Vec2 Rigidbody2D::position() const {
    return m_body ? toVec2(m_body->GetPosition()) : Vec2(transform().position());
}

float Rigidbody2D::rotation() const {
    return kDegreesPerRadian * (m_body ? m_body->GetAngle() : planeAngle(transform().rotation()));
}

void Rigidbody2D::setRotation(float degrees) {
    const float radians = degrees / kDegreesPerRadian;
    if (m_body == nullptr) {
        transform().setRotation(aboutZ(radians));
        return;
    }
    m_body->SetTransform(m_body->GetPosition(), radians);
    m_body->SetAwake(true);
    // Writing the transform at once also records the new matrix, so the next sync does not take
    // this turn for a move by game code.
    writeTransform();
}

Vec2 Rigidbody2D::velocity() const {
    return m_body ? toVec2(m_body->GetLinearVelocity()) : m_velocity;
}

void Rigidbody2D::setVelocity(Vec2 velocity) {
    m_velocity = velocity;
    if (m_body != nullptr) {
        m_body->SetLinearVelocity(toB2(velocity));
    }
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * kDegreesPerRadian : m_angularVelocity;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    m_angularVelocity = degreesPerSecond;
    if (m_body != nullptr) {
        m_body->SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
    }
}

void Rigidbody2D::movePosition(Vec2 position) {
    if (bodyType == RigidbodyType2D::Static) {
        Log::error("Rigidbody2D on '{}' is static: movePosition does nothing (move its transform "
                   "or make it kinematic)",
                   gameObject().name());
        return;
    }
    m_moveTarget = position;
}

void Rigidbody2D::onEnable() {
    service<Physics2D>().add(*this);
    changeBody(&Rigidbody2D::createBody);
}

void Rigidbody2D::onDisable() {
    changeBody(&Rigidbody2D::destroyBody);
    service<Physics2D>().remove(*this);
}

// A collider stands on its rigidbody's body, or on a static body of its own when there is
// none: the live colliders come off the one they are on and go onto the one there is after.
void Rigidbody2D::changeBody(void (Rigidbody2D::*change)()) {
    // Detaching has to come before the change, because Box2D destroys a body's fixtures together
    // with the body. The list is taken once so that the same colliders are put back.
    const std::vector<Collider2D*> colliders = liveColliders();
    for (Collider2D* collider : colliders) {
        collider->detach();
    }
    (this->*change)();
    for (Collider2D* collider : colliders) {
        collider->attach();
    }
}

void Rigidbody2D::createBody() {
    const b2Transform pose = planePose(transform(), b2Transform(b2Vec2_zero, b2Rot(0)));
    b2BodyDef def;
    def.type = boxType(bodyType);
    def.position = pose.p;
    def.angle = pose.q.GetAngle();
    def.linearVelocity = toB2(m_velocity);
    def.angularVelocity = m_angularVelocity / kDegreesPerRadian;
    def.gravityScale = gravityScale;
    def.fixedRotation = constraints == RigidbodyConstraints2D::FreezeRotation;
    m_body = service<Physics2D>().world().CreateBody(&def);
    m_appliedType = bodyType;
    m_appliedConstraints = constraints;
    m_appliedGravityScale = gravityScale;
    // Recording what the body was created from keeps the next sync from teleporting it or setting
    // its fields again without need.
    m_writtenAngle = def.angle;
    m_frozenPosition = toVec2(def.position);
    m_syncedMatrix = transform().localToWorldMatrix();
}

// The body's motion is kept so that enabling it again carries on where it stopped.
void Rigidbody2D::destroyBody() {
    // The velocities are read from the live body, so this has to precede its destruction. A
    // pending move is dropped.
    m_velocity = velocity();
    m_angularVelocity = angularVelocity();
    m_moveTarget.reset();
    service<Physics2D>().world().DestroyBody(m_body);
    m_body = nullptr;
}

std::vector<Collider2D*> Rigidbody2D::liveColliders() const {
    std::vector<Collider2D*> live;
    for (Collider2D* collider : gameObject().getComponents<Collider2D>()) {
        if (collider->isActiveAndEnabled()) {
            live.push_back(collider);
        }
    }
    return live;
}

// The fields are plain public members without setters, so a change is found by comparing with the
// value last given to Box2D. Changing the constraint also takes the body's current position as the
// one to freeze.
void Rigidbody2D::applyFields() {
    if (bodyType != m_appliedType) {
        m_body->SetType(boxType(bodyType));
        m_appliedType = bodyType;
    }
    if (gravityScale != m_appliedGravityScale) {
        m_body->SetGravityScale(gravityScale);
        m_appliedGravityScale = gravityScale;
    }
    if (constraints != m_appliedConstraints) {
        m_body->SetFixedRotation(constraints == RigidbodyConstraints2D::FreezeRotation);
        m_frozenPosition = toVec2(m_body->GetPosition());
        m_appliedConstraints = constraints;
    }
}

// A transform moved by game code (not by the last step) teleports the body.
void Rigidbody2D::sync() {
    // Fields come before the early return below, or a field change on an unmoved object would not
    // reach the body.
    applyFields();
    const Mat4& matrix = transform().localToWorldMatrix();
    if (sameMatrix(matrix, m_syncedMatrix)) {
        return;
    }
    m_syncedMatrix = matrix;
    const b2Transform pose = planePose(transform(), m_body->GetTransform());
    m_body->SetTransform(pose.p, pose.q.GetAngle());
    m_body->SetAwake(true);
    m_writtenAngle = pose.q.GetAngle();
    // A frozen body moved by game code is held at its new place; otherwise afterStep would pull it
    // back to the old one.
    m_frozenPosition = toVec2(pose.p);
}

// The body is given the one velocity that lands it on the target in this step; for a dynamic
// body that velocity allows for the gravity the step adds.
void Rigidbody2D::beforeStep(float seconds, Vec2 gravity) {
    if (!m_moveTarget) {
        return;
    }
    m_velocityBeforeMove = toVec2(m_body->GetLinearVelocity());
    // Moving 1 unit in a step of 0.02 s needs a speed of 50. With gravity of -9.81 in y at scale 1
    // the step adds -0.1962, so a dynamic body gets 0.1962 more in y.
    Vec2 needed = (*m_moveTarget - toVec2(m_body->GetPosition())) / seconds;
    if (m_body->GetType() == b2_dynamicBody) {
        needed -= gravity * m_body->GetGravityScale() * seconds;
    }
    m_body->SetLinearVelocity(toB2(needed));
    m_body->SetAwake(true);
}

void Rigidbody2D::afterStep() {
    if (m_moveTarget) {
        // The velocity of the move must not outlast its step, or the body would coast on past the
        // target.
        m_body->SetLinearVelocity(toB2(m_velocityBeforeMove));
        m_moveTarget.reset();
    }
    // Box2D has a flag for fixed rotation but none for position, so this is enforced after the
    // step: the body is set back and its speed cleared, while its angle stays free.
    if (m_appliedConstraints == RigidbodyConstraints2D::FreezePosition) {
        m_body->SetTransform(toB2(m_frozenPosition), m_body->GetAngle());
        m_body->SetLinearVelocity(b2Vec2(0, 0));
    }
    if (m_body->GetType() != b2_staticBody && m_body->IsAwake()) {
        writeTransform();
    }
}

void Rigidbody2D::writeTransform() {
    Transform& t = transform();
    const b2Vec2 p = m_body->GetPosition();
    t.setPosition({p.x, p.y, t.position().z});
    // Only a turn the body made replaces the rotation, so a tilt out of the plane survives.
    if (const float angle = m_body->GetAngle(); angle != m_writtenAngle) {
        t.setRotation(aboutZ(angle));
        m_writtenAngle = angle;
    }
    m_syncedMatrix = t.localToWorldMatrix();
}

} // namespace engine
