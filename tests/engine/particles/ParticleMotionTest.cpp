/*
 * Checks where particles are born, how they move and how age changes their look. Most tests set up
 * a system, run a number of frames and read either the particle arrays or the draw list, which
 * gives positions in the world. Local and world simulation are compared by moving or turning the
 * emitter before and after birth. Further tests replay a seeded random effect, compare the modules
 * that act over a lifetime with worked values, and check the order and batches of the draw list.
 */
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "ParticleTest.h"

#include <cmath>
#include <gmock/gmock.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

class ParticleMotionTest : public testing_support::ParticleTest {
protected:
    // One still particle born with the first frame.
    ParticleSystem& single(SimulationSpace space, float gravity = 0) {
        // No speed is set, so the particle starts at rest and only gravity or the emitter can move
        // it.
        return particles([=](ParticleSystem& s) {
            s.main.simulationSpace = space;
            s.main.gravityModifier = gravity;
            s.emission.bursts = {{0, 1, 1, 0}};
        });
    }
    static Vec3 onlyPosition() {
        // The list is built anew on each call, so it shows the state at that moment. Unless
        // exactly one particle exists the check fails; with none, the NaN position also fails
        // whatever comparison the caller makes, without reading past the end.
        const ParticleDrawList list = drawn();
        EXPECT_EQ(list.items().size(), 1u);
        return list.items().empty() ? Vec3(NAN) : list.items()[0].position;
    }
};

// Velocity changes before position each step, so after n steps of dt the fall is
// g·dt²·n(n+1)/2 rather than the continuous g·t²/2.
TEST_F(ParticleMotionTest, GravityPullsDownAtTheModifiersStrength) {
    ParticleSystem& system = single(SimulationSpace::World, 2);
    frames(60);
    const float dt = float(testing_support::kFrameTime);
    // The particle moves in the frame that bears it, so n is 60. The steps give 60 * 61 / 2 / 3600
    // = 0.508 times the acceleration, where the continuous formula gives 0.5; with a modifier of 2
    // that gap is far wider than the tolerance.
    const float fall = 2 * ParticleSystem::kGravity * dt * dt * 60 * 61 / 2;
    EXPECT_NEAR(onlyPosition().y, -fall, 1e-3);
    EXPECT_NEAR(onlyPosition().x, 0, 1e-6);
    EXPECT_NEAR(system.particles().velocities()[0].y, -2 * ParticleSystem::kGravity, 1e-3);
}

TEST_F(ParticleMotionTest, GravityPullsDownInTheWorldFromATurnedLocalEmitter) {
    ParticleSystem& system = single(SimulationSpace::Local, 1);
    // Local positions are kept in the emitter's frame, so gravity has to be turned into that frame
    // first. Without that step, this quarter turn would send the particle sideways along x instead
    // of down.
    system.transform().setEulerAngles({0, 0, 90});
    frames(30);
    const Vec3 p = onlyPosition();
    EXPECT_LT(p.y, -1.0f);
    EXPECT_NEAR(p.x, 0, 1e-4);
}

TEST_F(ParticleMotionTest, LocalParticlesMoveWithTheEmitter) {
    ParticleSystem& system = single(SimulationSpace::Local);
    frames(1);
    system.transform().setPosition({5, 2, 0});
    frames(1);
    EXPECT_THAT(onlyPosition(), testing::Eq(Vec3(5, 2, 0)));
    // Turning and scaling act about the emitter's origin, where this particle sits, so neither may
    // shift it.
    system.transform().setEulerAngles({0, 0, 90});
    system.transform().setLocalScale(Vec3(2));
    EXPECT_THAT(onlyPosition(), testing::Eq(Vec3(5, 2, 0))) << "a particle at the centre";
}

TEST_F(ParticleMotionTest, WorldParticlesStayWhereTheyWereBorn) {
    ParticleSystem& system = single(SimulationSpace::World);
    // Set before the first frame, so this is where the particle is born; the second move comes
    // after birth and must leave it alone.
    system.transform().setPosition({3, 1, 0});
    frames(1);
    system.transform().setPosition({-4, 0, 0});
    frames(5);
    EXPECT_THAT(onlyPosition(), testing::Eq(Vec3(3, 1, 0)));
}

TEST_F(ParticleMotionTest, AWorldEmitterSendsParticlesAlongItsTurnedShape) {
    ParticleSystem& system = particles([](ParticleSystem& s) {
        s.main.simulationSpace = SimulationSpace::World;
        s.main.startSpeed = MinMax<float>::of(6);
        s.shape.shape = ParticleShape::Cone;
        // Zero angle and zero radius shrink the cone to one point and one direction, so the random
        // draws can't affect the result.
        s.shape.angle = 0;
        s.shape.radius = 0;
        s.emission.bursts = {{0, 1, 1, 0}};
    });
    // The cone points up; turned a quarter to the left it points left.
    system.transform().setEulerAngles({0, 0, 90});
    // Half a second at 6 units a second covers 3 units, all of it towards negative x.
    frames(30);
    const Vec3 p = onlyPosition();
    EXPECT_NEAR(p.x, -3.0f, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
}

// The distances bound how far from the emitter a particle may be born; equal bounds pin it to one
// distance.
struct ShapeCase {
    const char* name;
    ParticleShape shape;
    EmitFrom from;
    float minDistance; // from the centre, at birth
    float maxDistance;
};

class Shapes : public testing_support::ParticleTest,
               public testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, BirthPlacesStayInsideTheShape) {
    const ShapeCase& c = GetParam();
    ParticleSystem& system = particles([&](ParticleSystem& s) {
        // Each shape receives the same radius, arc and angle, so a case differs only in its shape
        // and in where it emits from.
        s.shape.shape = c.shape;
        s.shape.emitFrom = c.from;
        s.shape.radius = 2;
        s.shape.arc = 90;
        s.shape.angle = 30;
        s.emission.bursts = {{0, 300, 1, 0}};
    });
    // One frame is enough for the burst. As the particles have no speed, their positions after it
    // are still their birth places.
    frames(1);
    for (std::size_t i = 0; i < system.particles().size(); ++i) {
        const Vec3 p = system.particles().positions()[i];
        const Vec3 v = system.particles().velocities()[i];
        // The small slack on both bounds is for rounding, which can put a rim particle a hair
        // inside or outside radius 2.
        EXPECT_GE(glm::length(p), c.minDistance - 1e-4f);
        EXPECT_LE(glm::length(p), c.maxDistance + 1e-4f);
        EXPECT_EQ(p.z, 0);
        if (c.shape == ParticleShape::Circle) {
            EXPECT_GE(p.x, -1e-4f) << "a quarter arc from the right lies up and to the right";
            EXPECT_GE(p.y, -1e-4f);
        }
        EXPECT_EQ(v, Vec3(0)) << "the quiet start has no speed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Shapes,
    testing::Values(ShapeCase{"Point", ParticleShape::Point, EmitFrom::Volume, 0, 0},
                    ShapeCase{"CircleArea", ParticleShape::Circle, EmitFrom::Volume, 0, 2},
                    ShapeCase{"CircleRim", ParticleShape::Circle, EmitFrom::Edge, 2, 2},
                    ShapeCase{"ConeBase", ParticleShape::Cone, EmitFrom::Volume, 0, 2},
                    ShapeCase{"ConeRim", ParticleShape::Cone, EmitFrom::Edge, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleMotionTest, AConeFansOutWithinItsAngle) {
    ParticleSystem& system = particles([](ParticleSystem& s) {
        s.main.startSpeed = MinMax<float>::of(1);
        s.shape.shape = ParticleShape::Cone;
        s.shape.angle = 30;
        s.emission.bursts = {{0, 300, 1, 0}};
    });
    // This frame also moves each particle by its velocity, but a particle that leans away from the
    // axis keeps the sign of its x, so the comparison of sides below still holds.
    frames(1);
    for (std::size_t i = 0; i < system.particles().size(); ++i) {
        const Vec3 v = system.particles().velocities()[i];
        // Passing x before y measures the angle from straight up instead of from the right: (0.5,
        // 0.866) gives 30 degrees, and a lean to the left is negative.
        const float lean = glm::degrees(std::atan2(v.x, v.y));
        EXPECT_LE(std::abs(lean), 30.0f + 1e-3f);
        // The lean follows the place across the base, left rim leaning left.
        EXPECT_EQ(v.x < 0, system.particles().positions()[i].x < 0);
    }
}

class ParticleDeterminismTest : public testing_support::ParticleTest {
protected:
    // Everything random at once, so that any draw out of order shows.
    std::vector<ParticleDrawList::Item> run(std::uint64_t seed) {
        // The generator is shared by the whole engine, so it is seeded before the system exists; a
        // draw made before the seeding would not be repeated.
        Engine::random().seed(seed);
        ParticleSystem& system = particles([](ParticleSystem& s) {
            s.main.startLifetime = MinMax<float>::between(0.5f, 2);
            s.main.startSpeed = MinMax<float>::between(1, 4);
            s.main.startSize = MinMax<float>::between(0.1f, 0.3f);
            s.main.startRotation = MinMax<float>::between(0, 360);
            s.main.startColor = MinMax<Color>::between({1, 0, 0, 1}, {0, 0, 1, 1});
            s.main.gravityModifier = 0.5f;
            s.shape.shape = ParticleShape::Circle;
            s.emission.rateOverTime = 120;
            // The burst comes at frame 12, among the two particles a frame from the rate, so the
            // order between burst and rate draws matters too.
            s.emission.bursts = {{0.2f, 40, 1, 0}};
        });
        // 45 frames are 0.75 seconds, longer than the shortest lifetime of 0.5, so some particles
        // can already have died and their removal is part of the replay.
        frames(45);
        std::vector<ParticleDrawList::Item> items;
        const ParticleDrawList list = drawn();
        // Copied out because the list ends with this function.
        items.assign(list.items().begin(), list.items().end());
        // Removed at once, so the next run neither shares the generator with this system nor finds
        // its particles in the draw list.
        world().destroyImmediate(system.gameObject());
        return items;
    }
};

bool same(const std::vector<ParticleDrawList::Item>& a,
          const std::vector<ParticleDrawList::Item>& b) {
    // Comparing the sizes first also keeps the loop from reading past the end of the shorter list.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Compared exactly, without a tolerance, because a replay has to give the very same
        // floats.
        if (a[i].position != b[i].position || a[i].size != b[i].size ||
            a[i].rotation != b[i].rotation || !(a[i].color == b[i].color)) {
            return false;
        }
    }
    return true;
}

TEST_F(ParticleDeterminismTest, ASeedReplaysAnEffectExactly) {
    const auto first = run(42);
    const auto again = run(42);
    // A different seed guards against a false pass: if the seed were ignored, this run could match
    // as well. The check for an empty list serves the same end, since two empty runs would be
    // equal.
    const auto other = run(43);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(same(first, again));
    EXPECT_FALSE(same(first, other));
}

// The expected look of a single particle at one age; size and colour already include the start
// values.
struct LifetimeCase {
    const char* name;
    int frames; // of 1/60 s into a life of one second
    float size;
    Color color;
    float rotation;
};

class OverLifetime : public testing_support::ParticleTest,
                     public testing::WithParamInterface<LifetimeCase> {};

// Size keys (0, 0.5) (0.5, 2) (1, 0); colour from white to blue; alpha held, then faded out
// over the second half; a start size of 2, start colour of (1, 1, 0.5), 90 degrees a second.
TEST_P(OverLifetime, SizeColourAndRotationFollowTheParticlesAge) {
    const LifetimeCase& c = GetParam();
    particles([](ParticleSystem& s) {
        // With a life of one second, the frame count over 60 is also the share of life passed,
        // which is what the curves are read with.
        s.main.startLifetime = MinMax<float>::of(1);
        s.main.startSize = MinMax<float>::of(2);
        s.main.startColor = MinMax<Color>::of({1, 1, 0.5f, 1});
        s.emission.bursts = {{0, 1, 1, 0}};
        s.sizeOverLifetime.enabled = true;
        s.sizeOverLifetime.size.keys = {{0, 0.5f}, {0.5f, 2}, {1, 0}};
        s.colorOverLifetime.enabled = true;
        s.colorOverLifetime.gradient.colorKeys = {{0, 1, 1, 1}, {1, 0, 0, 1}};
        s.colorOverLifetime.gradient.alphaKeys = {{0, 1}, {0.5f, 1}, {1, 0}};
        s.rotationOverLifetime.enabled = true;
        s.rotationOverLifetime.degreesPerSecond = 90;
    });
    frames(c.frames);
    const ParticleDrawList list = drawn();
    ASSERT_EQ(list.items().size(), 1u);
    const ParticleDrawList::Item& item = list.items()[0];
    constexpr float kTolerance = 1e-4f;
    EXPECT_NEAR(item.size, c.size, kTolerance);
    EXPECT_NEAR(item.rotation, c.rotation, kTolerance);
    EXPECT_NEAR(item.color.r, c.color.r, kTolerance);
    EXPECT_NEAR(item.color.g, c.color.g, kTolerance);
    EXPECT_NEAR(item.color.b, c.color.b, kTolerance);
    EXPECT_NEAR(item.color.a, c.color.a, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Ages, OverLifetime,
    testing::Values(LifetimeCase{"AQuarter", 15, 2 * 1.25f, {0.75f, 0.75f, 0.5f, 1}, 22.5f},
                    LifetimeCase{"AHalf", 30, 2 * 2.0f, {0.5f, 0.5f, 0.5f, 1}, 45},
                    LifetimeCase{"ThreeQuarters", 45, 2 * 1.0f, {0.25f, 0.25f, 0.5f, 0.5f}, 67.5f},
                    LifetimeCase{"NearTheEnd", 57, 2 * 0.2f, {0.05f, 0.05f, 0.5f, 0.1f}, 85.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleMotionTest, DisabledModulesLeaveStartValues) {
    particles([](ParticleSystem& s) {
        s.main.startSize = MinMax<float>::of(3);
        s.main.startRotation = MinMax<float>::of(10);
        s.main.startColor = MinMax<Color>::of({0.2f, 0.4f, 0.6f, 0.8f});
        s.emission.bursts = {{0, 1, 1, 0}};
        // The three modules get values that would show at once, a size of 0, no alpha and a fast
        // turn, but none of them is enabled.
        s.sizeOverLifetime.size.keys = {{0, 0}};
        s.colorOverLifetime.gradient.alphaKeys = {{0, 0}};
        s.rotationOverLifetime.degreesPerSecond = 500;
    });
    frames(20);
    // A copy, not a reference: the list is a temporary that ends with this statement.
    const ParticleDrawList::Item item = drawn().items()[0];
    EXPECT_EQ(item.size, 3);
    EXPECT_EQ(item.rotation, 10);
    EXPECT_TRUE((item.color == Color{0.2f, 0.4f, 0.6f, 0.8f}));
}

TEST_F(ParticleMotionTest, TheDrawListKeepsBirthOrderAndOneBatchPerSystem) {
    ParticleSystem& first = particles([](ParticleSystem& s) {
        // Uneven lifetimes make particles die in the middle of the arrays, not just at the front.
        // Filling a gap with the last particle would break the birth order checked below.
        s.main.startLifetime = MinMax<float>::between(0.1f, 1);
        s.emission.rateOverTime = 600;
        s.renderer.sortingLayer = SortingLayer::Foreground;
        s.renderer.orderInLayer = 3;
    });
    particles([](ParticleSystem& s) { s.emission.bursts = {{0, 4, 1, 0}}; });
    first.gameObject().setLayer(5);
    frames(40);
    const ParticleDrawList list = drawn();
    ASSERT_EQ(list.batches().size(), 2u);
    const ParticleDrawList::Batch& a = list.batches()[0];
    EXPECT_EQ(a.sortingLayer, SortingLayer::Foreground);
    EXPECT_EQ(a.orderInLayer, 3);
    EXPECT_EQ(a.layer, 5);
    EXPECT_EQ(a.count, std::size_t(first.particleCount()));
    // The batches share one item list, so the second begins where the first ends.
    EXPECT_EQ(list.batches()[1].first, a.count);
    EXPECT_EQ(list.batches()[1].count, 4u);
    const auto ages = first.particles().ages();
    for (std::size_t i = 1; i < ages.size(); ++i) {
        EXPECT_GE(ages[i - 1], ages[i]) << "oldest first, even after some died";
    }
}

} // namespace
