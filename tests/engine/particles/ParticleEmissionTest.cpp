/*
 * Counts living particles after a set number of frames to check when and how many a system emits.
 * Each test sets up a system through the fixture, runs frames of a sixtieth of a second and then
 * compares the count or the playing state. Rates and burst schedules are tables of cases; looping,
 * start delay, the particle cap, manual emission, the emission switch and calls by name have tests
 * of their own. Since only the living are counted, the fixture's start lifetime must outlast the
 * frames a test runs.
 */
#include "engine/core/OperationVisitor.h"
#include "ParticleTest.h"

#include <array>
#include <string>

using namespace engine;

namespace {

class ParticleEmissionTest : public testing_support::ParticleTest {};

struct RateCase {
    const char* name;
    float rate;
    int frames;
    int expected;
};

// The fixture already brings the test base class, so the parameter comes from WithParamInterface;
// TestWithParam would add a second test base.
class RateOverTime : public testing_support::ParticleTest,
                     public testing::WithParamInterface<RateCase> {};

TEST_P(RateOverTime, EmitsWholeParticlesAtTheRate) {
    const RateCase& c = GetParam();
    ParticleSystem& system =
        particles([&](ParticleSystem& s) { s.emission.rateOverTime = c.rate; });
    frames(c.frames);
    EXPECT_EQ(system.particleCount(), c.expected);
}

// Fractions of a particle carry over between frames: 500 a second is 8.33 a frame, yet 60 frames
// give exactly 500. At one a second, 59 frames reach only 59/60 of a particle, so none appears.
INSTANTIATE_TEST_SUITE_P(Rates, RateOverTime,
                         testing::Values(RateCase{"TenPerSecondOverASecond", 10, 60, 10},
                                         RateCase{"SixtyPerSecondOverHalfASecond", 60, 30, 30},
                                         RateCase{"FiveHundredPerSecondOverASecond", 500, 60, 500},
                                         RateCase{"OnePerSecondBeforeTheFirstTick", 1, 59, 0},
                                         RateCase{"ThreePerSecondOverTwoSeconds", 3, 120, 6},
                                         RateCase{"ZeroEmitsNothing", 0, 60, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BurstCase {
    const char* name;
    std::array<float, 4> burst; // time, count, cycles, interval
    int frames;
    int expected;
};

class Bursts : public testing_support::ParticleTest,
               public testing::WithParamInterface<BurstCase> {};

// Checkpoints sit a frame or more away from each burst time, so they do not hang on rounding.
TEST_P(Bursts, ComeAtTheirTimesAndCycles) {
    const BurstCase& c = GetParam();
    ParticleSystem& system = particles([&](ParticleSystem& s) {
        s.main.duration = 2;
        s.emission.bursts = {c.burst};
    });
    frames(c.frames);
    EXPECT_EQ(system.particleCount(), c.expected);
}

// With cycles at 0, 0.25 and 0.5 seconds, 16 frames (0.27 s) have passed two of them, giving 10
// particles. Zero cycles means repeating until the duration ends: 0, 0.5, 1 and 1.5 lie inside 2
// seconds, so four bursts of 2 make 8.
INSTANTIATE_TEST_SUITE_P(
    Schedules, Bursts,
    testing::Values(BurstCase{"AtZeroWithTheFirstFrame", {0, 15, 1, 0}, 1, 15},
                    BurstCase{"NotBeforeItsTime", {0.5f, 20, 1, 0}, 29, 0},
                    BurstCase{"JustAfterItsTime", {0.5f, 20, 1, 0}, 31, 20},
                    BurstCase{"SecondCycleNotYet", {0, 5, 3, 0.25f}, 14, 5},
                    BurstCase{"SecondCycleAfterTheInterval", {0, 5, 3, 0.25f}, 16, 10},
                    BurstCase{"ThirdCycle", {0, 5, 3, 0.25f}, 31, 15},
                    BurstCase{"NoMoreThanItsCycles", {0, 5, 3, 0.25f}, 110, 15},
                    BurstCase{"ZeroCyclesRepeatForTheWholeDuration", {0, 2, 0, 0.5f}, 130, 8},
                    BurstCase{"NotAfterTheDuration", {2.5f, 9, 1, 0}, 200, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleEmissionTest, ALoopingSystemBurstsAgainEveryCycle) {
    ParticleSystem& system = particles([](ParticleSystem& s) {
        s.main.duration = 1;
        s.main.looping = true;
        s.emission.bursts = {{0, 10, 1, 0}};
    });
    // 58 frames stop just short of the one-second cycle and 62 lie just past it, so the second
    // burst falls between the two checks.
    frames(58);
    EXPECT_EQ(system.particleCount(), 10);
    frames(4);
    EXPECT_EQ(system.particleCount(), 20);
    EXPECT_TRUE(system.isEmitting());
}

TEST_F(ParticleEmissionTest, AOneShotSystemStopsEmittingAfterItsDuration) {
    ParticleSystem& system = particles([](ParticleSystem& s) {
        s.main.duration = 1;
        s.emission.rateOverTime = 10;
    });
    frames(59);
    EXPECT_TRUE(system.isEmitting());
    // This makes 121 frames in all, twice the duration; the count of 10 shows that nothing was
    // emitted in the second half.
    frames(62);
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying()) << "its particles still live";
    EXPECT_EQ(system.particleCount(), 10);
}

TEST_F(ParticleEmissionTest, ALoopingSystemKeepsItsRateAcrossCycles) {
    ParticleSystem& system = particles([](ParticleSystem& s) {
        s.main.duration = 1;
        s.main.looping = true;
        s.emission.rateOverTime = 10;
    });
    // Ten from each of two cycles. The one extra frame adds only a sixth of a particle, so it
    // keeps the check off the cycle boundary without changing the count.
    frames(121);
    EXPECT_EQ(system.particleCount(), 20);
}

TEST_F(ParticleEmissionTest, TheStartDelayHoldsBackTheFirstCycle) {
    ParticleSystem& system = particles([](ParticleSystem& s) {
        s.main.startDelay = 0.5f;
        s.emission.bursts = {{0, 7, 1, 0}};
    });
    // The delay ends at frame 30: 29 frames are still inside it, and the two that follow carry the
    // cycle past its burst at 0.
    frames(29);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_TRUE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying()) << "a delayed system is already playing";
    frames(2);
    EXPECT_EQ(system.particleCount(), 7);
}

TEST_F(ParticleEmissionTest, MaxParticlesCapsBurstsRateAndEmit) {
    ParticleSystem& system = particles([](ParticleSystem& s) {
        s.main.maxParticles = 40;
        s.emission.rateOverTime = 100;
        s.emission.bursts = {{0, 30, 1, 0}};
    });
    // The burst gives 30, and the rate gives 100/60 = 1.67, of which one whole particle is born.
    // The next 30 frames would add 50, but the cap leaves room for only 9.
    frames(1);
    EXPECT_EQ(system.particleCount(), 31);
    frames(30);
    EXPECT_EQ(system.particleCount(), 40);
    system.emit(5);
    EXPECT_EQ(system.particleCount(), 40);
}

TEST_F(ParticleEmissionTest, EmitMakesParticlesAtOnceEvenWhenStopped) {
    ParticleSystem& system = particles([](ParticleSystem& s) { s.main.playOnAwake = false; });
    EXPECT_FALSE(system.isPlaying());
    // Living particles are enough for the system to count as playing; emission itself stays off
    // because no cycle was started.
    system.emit(12);
    EXPECT_EQ(system.particleCount(), 12);
    EXPECT_TRUE(system.isPlaying());
    EXPECT_FALSE(system.isEmitting());
}

TEST_F(ParticleEmissionTest, EmissionCanBeSwitchedOff) {
    ParticleSystem& system = particles([](ParticleSystem& s) {
        s.emission.enabled = false;
        s.emission.rateOverTime = 50;
        s.emission.bursts = {{0, 10, 1, 0}};
    });
    frames(60);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleEmissionTest, OperationsAreCalledByName) {
    ParticleSystem& system = particles([](ParticleSystem& s) { s.main.playOnAwake = false; });
    // The last argument is what the operation receives, here the particle count; the operations
    // that take nothing are given an empty value.
    EXPECT_TRUE(callOperation(system, "emit", 4));
    EXPECT_EQ(system.particleCount(), 4);
    EXPECT_TRUE(callOperation(system, "play", {}));
    EXPECT_TRUE(system.isEmitting());
    EXPECT_TRUE(callOperation(system, "stopAndClear", {}));
    EXPECT_FALSE(system.isPlaying());
}

} // namespace
