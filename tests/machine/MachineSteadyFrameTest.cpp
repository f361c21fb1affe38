// The machine waiting for the child (figures shown, nothing touched) makes no heap
// allocation in a frame: its whole frame, drawing included, runs on kept buffers, so a long
// wait neither slows down nor grows.
#include "MachineScene.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using testing_support::MachineScene;

// Long enough for the figures to pop up and every texture to go up to the renderer.
constexpr int kWarmUpFrames = 240;
constexpr int kSteadyFrames = 120;

TEST(MachineSteadyFrameTest, AWaitingMachineAllocatesNothing) {
    MachineScene machine(3, MachineScene::Drawing::Headless);
    machine.frames(kWarmUpFrames);
    const long before = testing_support::allocations.load();
    machine.frames(kSteadyFrames);
    EXPECT_EQ(testing_support::allocations.load() - before, 0)
        << "heap allocations in " << kSteadyFrames << " steady frames";
}

} // namespace
