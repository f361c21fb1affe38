/*
 * Keeps the registry of enabled colliders and bodies, steps the Box2D world and answers point and
 * ray queries against it. A step pushes scene changes into Box2D, lets the bodies prepare,
 * simulates, then lets them write their results back. Queries go through overlapPoint, which syncs
 * if the current frame has had no sync yet; castRay relies on that having happened. Box2D reports
 * fixtures, and the user data of each leads back to its collider.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/physics/Box2DConversions.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <cmath>

namespace engine {

namespace {

// Box2D's defaults for a game at this scale.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Collider2D* colliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// The unsigned cast keeps sign bits out of the shift for masks such as ~0. A mask of 5 (binary
// 101) admits layers 0 and 2.
bool inMask(const Collider2D& collider, int layerMask) {
    return ((static_cast<unsigned>(layerMask) >> collider.gameObject().layer()) & 1u) != 0;
}

// Every collider holding the point, into a list kept by the caller so queries allocate nothing.
class HoldersOfPoint : public b2QueryCallback {
public:
    HoldersOfPoint(Vec2 point, int layerMask, std::vector<Collider2D*>& found)
        : m_point(toB2(point)), m_layerMask(layerMask), m_found(found) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* collider = colliderOf(fixture);
        if (inMask(*collider, m_layerMask) && fixture->TestPoint(m_point)) {
            m_found.push_back(collider);
        }
        return true;
    }

private:
    b2Vec2 m_point;
    int m_layerMask;
    std::vector<Collider2D*>& m_found;
};

// Box2D reports hits in no order of distance. Returning the fraction clips the ray there, so a
// farther hit is not accepted afterwards and the last one stored is the nearest.
class FirstAlongRay : public b2RayCastCallback {
public:
    explicit FirstAlongRay(int layerMask) : m_layerMask(layerMask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* collider = colliderOf(fixture);
        if (!inMask(*collider, m_layerMask)) {
            return -1; // look on past it
        }
        found = collider;
        m_point = point;
        m_normal = normal;
        m_fraction = fraction;
        return fraction; // only nearer hits from now on
    }

    RaycastHit2D hit(float rayLength) const {
        if (found == nullptr) {
            return {};
        }
        // The fraction is a share of the whole cast: 0.25 of a ray 20 long is a distance of 5.
        return {found, &found->gameObject(), toVec2(m_point), toVec2(m_normal),
                m_fraction * rayLength};
    }

    Collider2D* found = nullptr;

private:
    int m_layerMask;
    b2Vec2 m_point{0, 0};
    b2Vec2 m_normal{0, 0};
    float m_fraction = 0;
};

} // namespace

Physics2D::Physics2D(const Time& time)
    : m_time(time), m_world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {}

Physics2D::~Physics2D() = default;

Vec2 Physics2D::gravity() const {
    return toVec2(m_world->GetGravity());
}

void Physics2D::setGravity(Vec2 gravity) {
    m_world->SetGravity(toB2(gravity));
}

int Physics2D::bodyCount() const {
    return m_world->GetBodyCount();
}

void Physics2D::step(float seconds) {
    syncTransforms();
    const Vec2 g = gravity();
    for (Rigidbody2D* body : m_bodies) {
        body->beforeStep(seconds, g);
    }
    m_world->Step(seconds, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* body : m_bodies) {
        body->afterStep();
    }
}

void Physics2D::syncTransforms() {
    m_syncedFrame = m_time.frameCount();
    for (Rigidbody2D* body : m_bodies) {
        body->sync();
    }
    for (Collider2D* collider : m_colliders) {
        collider->sync();
    }
}

void Physics2D::syncOncePerFrame() {
    // m_syncedFrame starts at the largest value, so the first query syncs. A step records the
    // frame too, so queries after it in the same frame do not sync again.
    if (m_syncedFrame != m_time.frameCount()) {
        syncTransforms();
    }
}

Collider2D* Physics2D::overlapPoint(Vec2 point, int layerMask) {
    syncOncePerFrame();
    m_candidates.clear();
    HoldersOfPoint query(point, layerMask, m_candidates);
    b2AABB box;
    box.lowerBound = toB2(point);
    box.upperBound = toB2(point);
    // The box is a single point, so this only narrows the choice by bounding boxes and TestPoint
    // decides. A collider made of several pieces may be listed more than once, which does no harm
    // because it never ranks above itself.
    m_world->QueryAABB(&query, box);
    Collider2D* top = nullptr;
    for (Collider2D* candidate : m_candidates) {
        if (top == nullptr || drawnAbove(*candidate, *top)) {
            top = candidate;
        }
    }
    return top;
}

bool Physics2D::drawnAbove(const Collider2D& a, const Collider2D& b) {
    if (a.m_worldZ != b.m_worldZ) {
        return a.m_worldZ < b.m_worldZ;
    }
    return a.m_enableSerial > b.m_enableSerial;
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(direction.x) ||
        !std::isfinite(direction.y) || std::isnan(distance) || distance < 0) {
        Log::error("Physics2D.raycast refused: origin ({}, {}), direction ({}, {}), distance {}",
                   origin.x, origin.y, direction.x, direction.y, distance);
        return {};
    }
    const bool pointTest = direction == Vec2(0, 0);
    const Vec2 along = pointTest ? direction : glm::normalize(direction);
    // Box2D's ray cast does not report a shape that the ray starts inside, so the origin is tested
    // first.
    if (Collider2D* holder = overlapPoint(origin, layerMask)) {
        return {holder, &holder->gameObject(), origin, -along, 0};
    }
    if (pointTest || distance == 0) {
        return {};
    }
    return castRay(origin, along, std::min(distance, kMaxRayDistance), layerMask);
}

RaycastHit2D Physics2D::castRay(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    FirstAlongRay query(layerMask);
    m_world->RayCast(&query, toB2(origin), toB2(origin + direction * distance));
    return query.hit(distance);
}

template <class T> void Physics2D::enlist(std::vector<T*>& list, T& item) {
    item.m_registryIndex = static_cast<std::int32_t>(list.size());
    list.push_back(&item);
}

// Removal in constant time: the last item fills the gap, so [A, B, C] without A becomes [C, B] and
// the order is not kept. The -1 is written at the end because the item may itself be the last one;
// it also makes a second removal do nothing.
template <class T> void Physics2D::withdraw(std::vector<T*>& list, T& item) {
    if (item.m_registryIndex < 0) {
        return;
    }
    T* last = list.back();
    list[static_cast<std::size_t>(item.m_registryIndex)] = last;
    last->m_registryIndex = item.m_registryIndex;
    list.pop_back();
    item.m_registryIndex = -1;
}

void Physics2D::add(Collider2D& collider) {
    // Enabling a collider again gives it a new, higher serial, so it wins ties at equal z.
    collider.m_enableSerial = ++m_enableSerial;
    enlist(m_colliders, collider);
}

void Physics2D::remove(Collider2D& collider) {
    withdraw(m_colliders, collider);
}

void Physics2D::add(Rigidbody2D& body) {
    enlist(m_bodies, body);
}

void Physics2D::remove(Rigidbody2D& body) {
    withdraw(m_bodies, body);
}

} // namespace engine
