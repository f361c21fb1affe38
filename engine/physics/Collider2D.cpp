/*
 * Keeps a collider's outline in the Box2D world in step with its transform and fields. onEnable
 * registers it and attach picks the body, either the rigid body's or a static one it creates and
 * must destroy; detach undoes this. sync compares the transform and the shape fields with the
 * copies last recorded, moves an owned body and rebuilds the fixtures where they differ. Each
 * fixture carries this collider's pointer as user data, which tells its pieces from others on a
 * shared body.
 */
#include "engine/physics/Collider2D.h"

#include "engine/base/Service.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConversions.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <array>
#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

namespace engine {

namespace {

// Box2D welds corners closer than half its slop and keeps no piece thinner than that.
constexpr float kSmallest = b2_linearSlop;
// What mainstream engines give a collider that names no material (and no bounce).
constexpr float kFriction = 0.4f;

// A static body that moves does not wake what rests on it; Box2D leaves that to us.
void wakeTouching(b2Body& body) {
    for (b2ContactEdge* edge = body.GetContactList(); edge != nullptr; edge = edge->next) {
        edge->other->SetAwake(true);
    }
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool tooSmall(std::span<const Vec2> corners) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
        for (std::size_t j = i + 1; j < corners.size(); ++j) {
            if (glm::distance(corners[i], corners[j]) < kSmallest) {
                return true;
            }
        }
    }
    // Corners far apart but nearly on one line pass the distance test, so the area is checked as
    // well.
    return std::abs(signedArea(corners)) < kSmallest * kSmallest;
}

} // namespace

void Collider2D::visitFields(FieldVisitor& fields) {
    Component::visitFields(fields);
    fields("offset", offset);
    fields("isTrigger", isTrigger);
    fields("bounciness", bounciness);
}

// A disabled rigid body counts as none.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    auto* body = gameObject().getComponent<Rigidbody2D>();
    return body != nullptr && body->isActiveAndEnabled() ? body : nullptr;
}

bool Collider2D::overlapPoint(Vec2 point) const {
    if (m_body == nullptr) {
        return false;
    }
    for (b2Fixture* f = m_body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        if (f->GetUserData().pointer == reinterpret_cast<uintptr_t>(this) &&
            f->TestPoint(toB2(point))) {
            return true;
        }
    }
    return false;
}

void Collider2D::onEnable() {
    service<Physics2D>().add(*this);
    attach();
}

void Collider2D::onDisable() {
    detach();
    service<Physics2D>().remove(*this);
}

void Collider2D::attach() {
    Rigidbody2D* rigidbody = attachedRigidbody();
    // A rigid body that has no Box2D body yet is treated as none, so the collider gets a static
    // one.
    m_ownsBody = rigidbody == nullptr || rigidbody->m_body == nullptr;
    if (m_ownsBody) {
        const b2Transform pose = planePose(transform(), b2Transform(b2Vec2_zero, b2Rot(0)));
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = pose.p;
        def.angle = pose.q.GetAngle();
        m_body = service<Physics2D>().world().CreateBody(&def);
    } else {
        m_body = rigidbody->m_body;
    }
    m_syncedMatrix = transform().localToWorldMatrix();
    m_worldZ = m_syncedMatrix[3][2];
    m_scale = Vec2(transform().lossyScale());
    rebuildShapes();
}

void Collider2D::detach() {
    if (m_body == nullptr) {
        return;
    }
    if (m_ownsBody) {
        // Contacts disappear with the body, so its neighbours are woken before it is destroyed.
        wakeTouching(*m_body);
        service<Physics2D>().world().DestroyBody(m_body);
    } else {
        destroyFixtures();
        m_body->SetAwake(true);
    }
    // Null marks it detached: overlapPoint then answers false and a second detach does nothing.
    m_body = nullptr;
}

void Collider2D::sync() {
    const Mat4& matrix = transform().localToWorldMatrix();
    if (!sameMatrix(matrix, m_syncedMatrix)) {
        m_syncedMatrix = matrix;
        m_worldZ = matrix[3][2];
        // A new scale needs no rebuild here, because it is one of the values shapeChanged compares
        // below.
        m_scale = Vec2(transform().lossyScale());
        if (m_ownsBody) {
            const b2Transform pose = planePose(transform(), m_body->GetTransform());
            m_body->SetTransform(pose.p, pose.q.GetAngle());
            wakeTouching(*m_body);
        }
    }
    if (shapeChanged()) {
        rebuildShapes();
    }
}

std::array<float, 6> Collider2D::ownShapeFields() const {
    return {offset.x, offset.y, m_scale.x, m_scale.y, isTrigger ? 1.0f : 0.0f, bounciness};
}

bool Collider2D::shapeChanged() const {
    return !sameBits(ownShapeFields(), m_builtOwnFields) ||
           !sameBits(shapeFields(), m_builtShapeFields);
}

void Collider2D::rebuildShapes() {
    destroyFixtures();
    // Recorded before building, so that an outline buildShapes rejects is not tried and logged
    // again at each sync until a value changes.
    m_builtOwnFields = ownShapeFields();
    const std::span<const float> fields = shapeFields();
    m_builtShapeFields.assign(fields.begin(), fields.end());
    buildShapes(m_scale);
    m_body->SetAwake(true);
}

void Collider2D::destroyFixtures() {
    for (b2Fixture* f = m_body->GetFixtureList(); f != nullptr;) {
        // Read first, because DestroyFixture frees f.
        b2Fixture* next = f->GetNext();
        if (f->GetUserData().pointer == reinterpret_cast<uintptr_t>(this)) {
            m_body->DestroyFixture(f);
        }
        f = next;
    }
}

void Collider2D::addFixture(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = kFriction;
    def.restitution = bounciness;
    def.isSensor = isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // Box2D clones the shape, so the caller's local one may go out of scope.
    m_body->CreateFixture(&def);
}

void Collider2D::addPolygon(std::span<const Vec2> convexCorners) {
    // The count is checked first because `points` holds only b2_maxPolygonVertices, and finiteness
    // comes before tooSmall, whose comparisons are false for NaN and would let it through.
    if (convexCorners.size() < 3 || convexCorners.size() > b2_maxPolygonVertices ||
        !std::all_of(convexCorners.begin(), convexCorners.end(), finite) ||
        tooSmall(convexCorners)) {
        return;
    }
    std::array<b2Vec2, b2_maxPolygonVertices> points;
    std::transform(convexCorners.begin(), convexCorners.end(), points.begin(), toB2);
    b2PolygonShape shape;
    shape.Set(points.data(), static_cast<int32>(convexCorners.size()));
    addFixture(shape);
}

void Collider2D::addCircle(Vec2 center, float radius) {
    // The negated comparison drops a NaN radius along with small ones; infinity needs the separate
    // test.
    if (!finite(center) || !(radius >= kSmallest) || !std::isfinite(radius)) {
        return;
    }
    b2CircleShape shape;
    shape.m_p = toB2(center);
    shape.m_radius = radius;
    addFixture(shape);
}

} // namespace engine
