// The 2D physics world of one run: a Box2D world that the engine steps in its fixed steps,
// the colliders and rigid bodies enabled in the scene, and the queries that find colliders
// at a point or along a ray (taps pick objects through these).
#pragma once

#include "engine/core/Layers.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit2D.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Time;

class Physics2D {
public:
    static constexpr int kAllLayers = ~0;
    static constexpr int kDefaultRaycastLayers = ~(1 << Layer::IgnoreRaycast);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // How far an endless ray reaches; far beyond any scene, near enough to keep the hit
    // point precise in floats.
    static constexpr float kMaxRayDistance = 10000;

    explicit Physics2D(const Time& time);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    // One simulation step: moved transforms and changed fields go in, bodies' poses come
    // back out to their transforms.
    void step(float seconds);
    // Brings every collider and body up to date with its transform and fields. Steps and the
    // first query of each frame do this by themselves; call it to query, within the same
    // frame, objects moved after that.
    void syncTransforms();

    // The first collider along the ray; one that holds `origin` is hit there at distance 0.
    // A zero direction is a point test at `origin`.
    RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                         int layerMask = kDefaultRaycastLayers);
    // The collider under the point that the child sees on top: the smallest world z (cameras
    // look along +z), then the most recently enabled. None when no collider holds it.
    Collider2D* overlapPoint(Vec2 point, int layerMask = kDefaultRaycastLayers);

    // Box2D's own count: every enabled static collider and every enabled rigid body has one.
    int bodyCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    b2World& world() { return *m_world; }
    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    void add(Rigidbody2D& body);
    void remove(Rigidbody2D& body);
    void syncOncePerFrame();
    RaycastHit2D castRay(Vec2 origin, Vec2 direction, float distance, int layerMask);
    static bool drawnAbove(const Collider2D& a, const Collider2D& b);
    template <class T> static void enlist(std::vector<T*>& list, T& item);
    template <class T> static void withdraw(std::vector<T*>& list, T& item);

    const Time& m_time;
    std::unique_ptr<b2World> m_world;
    std::vector<Collider2D*> m_colliders;
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_candidates;
    std::uint64_t m_enableSerial = 0;
    std::uint64_t m_syncedFrame = std::numeric_limits<std::uint64_t>::max();
};

} // namespace engine
