/*
 * Checks the playback state of a particle system and how it goes with the particles still alive.
 * Two helpers supply the systems for most tests: a short one-shot burst and a steady looping
 * stream. The tests then play, stop, pause, clear, deactivate or destroy, and run frames to see
 * what goes on and what ends. Emitting means that a cycle is still producing, while playing lasts
 * until the final particle has died; a paused system counts as not playing.
 */
#include "engine/core/Transform.h"
#include "ParticleTest.h"

using namespace engine;

namespace {

class ParticlePlaybackTest : public testing_support::ParticleTest {
protected:
    // Ten particles born with the first frame, living half a second, from a cycle that
    // ends before they do.
    ParticleSystem& shortLived() {
        return particles([](ParticleSystem& s) {
            // The cycle ends at 0.25 seconds and the particles at 0.5, so a test can tell the end
            // of emission from the end of the system.
            s.main.duration = 0.25f;
            s.main.startLifetime = MinMax<float>::of(0.5f);
            s.emission.bursts = {{0, 10, 1, 0}};
        });
    }
    // A steady stream: five a frame, each living a second.
    ParticleSystem& stream(std::string name = "Stream") {
        return particles(
            [](ParticleSystem& s) {
                s.main.looping = true;
                s.main.startLifetime = MinMax<float>::of(1);
                // 300 a second over 60 frames a second makes the five a frame that the counts
                // below rely on.
                s.emission.rateOverTime = 300;
            },
            std::move(name));
    }
};

TEST_F(ParticlePlaybackTest, ParticlesEndWithTheirLifetime) {
    ParticleSystem& system = shortLived();
    // The lifetime ends at frame 30; checking at 28 and 32 leaves two frames on each side for
    // rounding.
    frames(28);
    EXPECT_EQ(system.particleCount(), 10);
    frames(4);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying()) << "a one-shot system is done when its particles are";
}

TEST_F(ParticlePlaybackTest, RandomLifetimesEndEachParticleInTurn) {
    ParticleSystem& system = particles([](ParticleSystem& s) {
        s.main.startLifetime = MinMax<float>::between(0.2f, 1.0f);
        s.emission.bursts = {{0, 200, 1, 0}};
    });
    // The three checks fall at 0.1, 0.6 and 1.1 seconds: before the shortest lifetime, between the
    // two limits and after the longest.
    frames(6);
    EXPECT_EQ(system.particleCount(), 200);
    frames(30);
    EXPECT_GT(system.particleCount(), 0);
    EXPECT_LT(system.particleCount(), 200);
    for (float age : system.particles().ages()) {
        EXPECT_LT(age, 1.0f);
    }
    frames(30);
    EXPECT_EQ(system.particleCount(), 0);
}

// The stream's particles live a second; the last is born half a second in.
TEST_F(ParticlePlaybackTest, StopLetsLiveParticlesFinish) {
    ParticleSystem& system = stream();
    frames(30);
    const int alive = system.particleCount();
    ASSERT_EQ(alive, 150);
    system.stop();
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying());
    frames(1);
    EXPECT_EQ(system.particleCount(), alive) << "none born after stop, none old enough to die";
    // At frame 71 the particles from the first frames are past their second, while those born
    // around frame 30 live until about frame 90. The 20 frames after that take the system to 91,
    // past the last of them.
    frames(40);
    EXPECT_GT(system.particleCount(), 0);
    EXPECT_LT(system.particleCount(), alive);
    EXPECT_TRUE(system.isPlaying()) << "the youngest are still alive";
    frames(20);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticlePlaybackTest, StopAndClearEndsEverythingAtOnce) {
    ParticleSystem& system = stream();
    frames(10);
    system.stopAndClear();
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.isPlaying());
    // Frames after the clear show that emission has ended too, and not only the particles already
    // born.
    frames(10);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticlePlaybackTest, ClearRemovesParticlesButEmissionGoesOn) {
    ParticleSystem& system = stream();
    frames(10);
    system.clear();
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_TRUE(system.isEmitting());
    // One frame brings five new particles, so clearing neither stopped nor delayed the stream.
    frames(1);
    EXPECT_EQ(system.particleCount(), 5);
}

TEST_F(ParticlePlaybackTest, PlayAfterStopBeginsANewCycle) {
    ParticleSystem& system = shortLived();
    // 40 frames outlast both cycle and particles, so the system is wholly finished before it is
    // played again.
    frames(40);
    ASSERT_FALSE(system.isPlaying());
    system.play();
    frames(1);
    EXPECT_EQ(system.particleCount(), 10) << "the burst at 0 comes again";
}

TEST_F(ParticlePlaybackTest, PauseFreezesAndPlayResumesWhereItWas) {
    ParticleSystem& system = stream();
    system.main.startSpeed = MinMax<float>::of(2);
    frames(10);
    const int alive = system.particleCount();
    // Kept by value, to compare with the stored position after more frames have run.
    const Vec3 first = system.particles().positions()[0];
    system.pause();
    EXPECT_FALSE(system.isPlaying());
    EXPECT_TRUE(system.isPaused());
    frames(20);
    EXPECT_EQ(system.particleCount(), alive);
    EXPECT_EQ(system.particles().positions()[0], first);
    system.play();
    // Ten frames before the pause and this one make 11; the 20 paused frames must not count
    // towards the cycle's time.
    frames(1);
    EXPECT_EQ(system.particleCount(), alive + 5);
    EXPECT_NEAR(system.time(), 11.0 / 60.0, 1e-4) << "the cycle went on, not over";
}

TEST_F(ParticlePlaybackTest, ATimeScaleOfZeroFreezesParticles) {
    ParticleSystem& system = stream();
    system.main.startSpeed = MinMax<float>::of(3);
    frames(10);
    const int alive = system.particleCount();
    const Vec3 first = system.particles().positions()[0];
    // Unlike a pause, this leaves the system playing; frames still run, but no time passes in
    // them.
    time().setTimeScale(0);
    frames(30);
    EXPECT_EQ(system.particleCount(), alive);
    EXPECT_EQ(system.particles().positions()[0], first);
    EXPECT_TRUE(system.isPlaying());
    time().setTimeScale(1);
    frames(1);
    EXPECT_NE(system.particles().positions()[0], first);
}

TEST_F(ParticlePlaybackTest, AHalfTimeScaleHalvesEmission) {
    ParticleSystem& system = particles([](ParticleSystem& s) { s.emission.rateOverTime = 10; });
    time().setTimeScale(0.5f);
    // At half speed 121 frames are 1.008 seconds, or 10.08 particles, so rounding can't lose the
    // tenth.
    frames(121);
    EXPECT_EQ(system.particleCount(), 10);
}

TEST_F(ParticlePlaybackTest, ChildrenPlayAndStopWithTheirParent) {
    ParticleSystem& parent = stream("Parent");
    ParticleSystem& child = stream("Child");
    child.transform().setParent(&parent.transform());
    parent.stop();
    EXPECT_FALSE(child.isEmitting());
    parent.play();
    EXPECT_TRUE(child.isEmitting());
    // The false argument keeps the call from reaching the children; by default they follow their
    // parent.
    parent.stop(false);
    EXPECT_TRUE(child.isEmitting()) << "without children the child is left alone";
    parent.pause();
    EXPECT_TRUE(child.isPaused());
    parent.play();
    // The child needs living particles before the clear, or a count of zero would prove nothing.
    frames(2);
    parent.clear();
    EXPECT_EQ(child.particleCount(), 0);
}

TEST_F(ParticlePlaybackTest, PlayOnAwakeCanBeTurnedOff) {
    ParticleSystem& system = particles([](ParticleSystem& s) {
        s.main.playOnAwake = false;
        s.emission.rateOverTime = 60;
    });
    frames(10);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticlePlaybackTest, DeactivationClearsAndReactivationPlaysAgain) {
    ParticleSystem& system = stream();
    frames(5);
    // Deactivation takes effect within the call: no frame runs before the particles and the
    // service's entry are found gone.
    system.gameObject().setActive(false);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_TRUE(Engine::particles().systems().empty());
    system.gameObject().setActive(true);
    frames(1);
    EXPECT_EQ(system.particleCount(), 5);
}

TEST_F(ParticlePlaybackTest, ADestroyedSystemLeavesTheService) {
    ParticleSystem& system = stream();
    frames(2);
    // Frames run before the check, so the removal need not happen inside the call itself.
    world().destroy(system.gameObject());
    frames(2);
    EXPECT_TRUE(Engine::particles().systems().empty());
    EXPECT_TRUE(drawn().batches().empty());
}

} // namespace
