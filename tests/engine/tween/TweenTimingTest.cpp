/*
 * Measures in which frame a tween first moves, reaches its end and calls back, compared with the
 * frame it was made in. Each case makes the tween between frames, in a component's update or in
 * another tween's completion callback, then steps one frame at a time and notes frame numbers. All
 * three origins must give the same counts.
 */
#include "support/TestComponents.h"
#include "TweenFixture.h"

#include <cmath>
#include <string>

using namespace engine;

namespace {

enum class MadeIn { BetweenFrames, AnUpdate, ACompletionCallback };

struct TimingCase {
    const char* name;
    MadeIn madeIn;
    float duration;
    float delay;
    float timeScale;
    int firstChange; // frames after the one the tween was made in
    int end;
};

// At 1/60 s a frame: a tween made in frame N first moves in N + 1 (after a delay w, in the
// first frame past it) and ends in N + max(1, ceil((w + d) / (dt * timeScale))).
const TimingCase kTimingCases[] = {
    {"QuarterSecond", MadeIn::BetweenFrames, 0.25f, 0, 1, 1, 15},
    {"QuarterSecondMadeInAnUpdate", MadeIn::AnUpdate, 0.25f, 0, 1, 1, 15},
    {"QuarterSecondMadeInACompletionCallback", MadeIn::ACompletionCallback, 0.25f, 0, 1, 1, 15},
    {"HalfSecond", MadeIn::BetweenFrames, 0.5f, 0, 1, 1, 30},
    {"NotAWholeNumberOfFrames", MadeIn::BetweenFrames, 0.26f, 0, 1, 1, 16},
    {"OneFrame", MadeIn::BetweenFrames, 1 / 60.0f, 0, 1, 1, 1},
    {"LessThanAFrame", MadeIn::BetweenFrames, 0.01f, 0, 1, 1, 1},
    {"NoDuration", MadeIn::BetweenFrames, 0, 0, 1, 1, 1},
    {"AfterADelay", MadeIn::BetweenFrames, 0.25f, 0.1f, 1, 7, 21},
    {"AfterADelayMadeInAnUpdate", MadeIn::AnUpdate, 0.25f, 0.1f, 1, 7, 21},
    {"AtHalfTimeScale", MadeIn::BetweenFrames, 0.25f, 0, 0.5f, 1, 30},
    {"AtDoubleTimeScale", MadeIn::BetweenFrames, 0.25f, 0, 2, 1, 8},
};

class TweenTiming : public tween_testing::TweenTest,
                    public testing::WithParamInterface<TimingCase> {
protected:
    Tween make() {
        const TimingCase& c = GetParam();
        // Noted before the tween exists, so inside an update or a callback this is the number of
        // the frame in progress.
        madeIn = frameCount();
        return Tweens::to(owner, value, 10, c.duration)
            .delay(c.delay)
            .ease(Ease::Linear)
            .onComplete([&] { completedIn = frameCount(); });
    }

    std::uint64_t madeIn = 0;
    std::uint64_t completedIn = 0;
};

TEST_P(TweenTiming, FirstMovesInTheNextFrameAndEndsOnTime) {
    const TimingCase& c = GetParam();
    time().setTimeScale(c.timeScale);
    // Moves the frame count off zero, since zero stands for "not yet" in the frame numbers below.
    frames(2);
    switch (c.madeIn) {
    case MadeIn::BetweenFrames:
        make();
        break;
    case MadeIn::AnUpdate: {
        auto& maker = owner.addComponent<testing_support::Recorder>();
        maker.onUpdate = [&](testing_support::Recorder& self) {
            self.onUpdate = nullptr;
            make();
        };
        break;
    }
    case MadeIn::ACompletionCallback:
        // Runs from 0 to 0, so the helper tween leaves the value alone and cannot pass for a first
        // change.
        Tweens::to(owner, value, 0, 3 / 60.0f).onComplete([&] { make(); });
        break;
    }
    std::uint64_t firstChange = 0;
    std::uint64_t reachedEnd = 0;
    for (int i = 0; i < 60 && reachedEnd == 0; ++i) {
        // Read before stepping, so the frame in which the tween is made is not examined.
        const bool made = madeIn != 0;
        frames(1);
        if (!made) {
            continue;
        }
        if (firstChange == 0 && value != 0) {
            firstChange = frameCount();
        }
        if (value == 10) {
            reachedEnd = frameCount();
        }
    }
    ASSERT_NE(madeIn, 0u);
    // For 0.25 s after a 0.1 s delay, 6 frames pass waiting, the first change is in the 7th and
    // the end in the 21st. At double speed 7.5 frames round up to 8.
    EXPECT_EQ(firstChange - madeIn, static_cast<std::uint64_t>(c.firstChange));
    EXPECT_EQ(reachedEnd - madeIn, static_cast<std::uint64_t>(c.end)) << "exactly the end value";
    EXPECT_EQ(completedIn, reachedEnd) << "the completion callback runs in the frame it ends";
}

INSTANTIATE_TEST_SUITE_P(Frames, TweenTiming, testing::ValuesIn(kTimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
