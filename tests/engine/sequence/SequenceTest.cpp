/*
 * Drives sequences, coroutines that a behaviour starts under a name and that frames resume,
 * through waiting, stopping and failing. Runner's coroutines write to its journal, often with the
 * frame number; a test starts them, steps frames and compares the entries. startSequence runs a
 * sequence up to its first wait at once, and frames carry it on from there. A test begins at frame
 * 0, so the numbers in the expected entries are also counts of frames stepped.
 */
#include "engine/sequence/Signal.h"
#include "support/EngineTest.h"

#include <cmath>
#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

// A behaviour whose sequences write what they do to a journal.
class Runner : public Behaviour {
public:
    std::vector<std::string> journal;

    Sequence waitScaled(double seconds) {
        journal.push_back("begin");
        co_await waitSeconds(seconds);
        journal.push_back("end@" + std::to_string(Engine::time().frameCount()));
    }
    Sequence waitReal(double seconds) {
        co_await waitRealSeconds(seconds);
        journal.push_back("end@" + std::to_string(Engine::time().frameCount()));
    }
    // Takes the name by value: a coroutine outlives the call that made it, and a reference to a
    // temporary would be left dangling.
    Sequence ticker(std::string name) {
        for (;;) {
            journal.push_back(name);
            co_await nextFrame();
        }
    }
    // The signal is taken by value, yet the test fires its own: copies have to share their state
    // for the wait to end.
    Sequence waitSignal(Signal signal) {
        co_await signal;
        journal.push_back("signalled@" + std::to_string(Engine::time().frameCount()));
    }
    Sequence waitOther(SequenceHandle other) {
        co_await other;
        journal.push_back("other ended@" + std::to_string(Engine::time().frameCount()));
    }
    // Must be started as "self", the name it stops. The stop does not cut it off in mid-run but
    // takes hold at the next co_await, so the last entry is not reached.
    Sequence stopsItself() {
        journal.push_back("before");
        stopSequence("self");
        journal.push_back("runs on to its wait");
        co_await nextFrame();
        journal.push_back("never");
    }
    Sequence throws() {
        // A wait first, so that the exception comes up while a frame resumes the sequence, not
        // inside startSequence.
        co_await nextFrame();
        throw std::runtime_error("boom");
    }
};

class SequenceTest : public testing_support::EngineTest {
protected:
    Runner& runner() {
        // Made at the first call and kept, so that repeated calls within a test reach the same
        // journal.
        if (!m_runner) {
            m_runner = Ref<Runner>(object("runner").addComponent<Runner>());
        }
        return *m_runner;
    }
    Ref<Runner> m_runner;
};

struct TimingCase {
    double seconds;
    float timeScale;
    bool real;
    // Counted from the frame the wait began in: 0.2 s at half speed is 0.2 / (1/60 * 0.5) = 24.
    // Real waits leave the time scale out.
    std::uint64_t framesLater;
};

class SequenceTimingTest : public SequenceTest, public testing::WithParamInterface<TimingCase> {};

// At 1/60 s a frame, a wait of t begun in frame F ends in frame F + max(1, ceil(t / (dt * s))).
TEST_P(SequenceTimingTest, AWaitEndsInTheFrameTheTableGives) {
    const TimingCase c = GetParam();
    // Begins the wait in frame 3, so that a count from the start of the run cannot pass for one
    // from the start of the wait: 0.02 s has to give end@5.
    frames(3);
    time().setTimeScale(c.timeScale);
    const std::uint64_t began = time().frameCount();
    runner().startSequence("wait",
                           c.real ? runner().waitReal(c.seconds) : runner().waitScaled(c.seconds));
    frames(static_cast<int>(c.framesLater) + 5);
    const std::string expected = "end@" + std::to_string(began + c.framesLater);
    EXPECT_THAT(runner().journal, testing::Contains(expected));
}

// 0.2f is slightly more than 0.2, about 0.200000003, and a strict ceil would make 13 frames of it;
// the table wants 12, so the wait has to allow for rounding.
INSTANTIATE_TEST_SUITE_P(
    Waits, SequenceTimingTest,
    testing::Values(TimingCase{0.0, 1, false, 1}, TimingCase{1.0 / 60, 1, false, 1},
                    TimingCase{0.01, 1, false, 1}, TimingCase{0.02, 1, false, 2},
                    TimingCase{0.2, 1, false, 12}, TimingCase{0.25, 1, false, 15},
                    TimingCase{0.6, 1, false, 36}, TimingCase{0.2f, 1, false, 12},
                    TimingCase{0.2, 0.5f, false, 24}, TimingCase{0.5, 2, false, 15},
                    TimingCase{0.1, 0, true, 6}, TimingCase{0.1, 0.5f, true, 6}),
    [](const auto& info) {
        const TimingCase& c = info.param;
        // Test names allow no decimal points, hence milliseconds and per cent: 0.02 s gives
        // 20ms_scale100_scaled_3. The index keeps apart cases that come out alike, such as 0.2 and
        // 0.2f.
        std::string name = std::to_string(static_cast<int>(std::lround(c.seconds * 1000))) +
                           "ms_scale" + std::to_string(static_cast<int>(c.timeScale * 100)) +
                           (c.real ? "_real" : "_scaled") + "_" + std::to_string(info.index);
        return name;
    });

TEST_F(SequenceTest, TimeScaleZeroFreezesScaledWaitsOnly) {
    runner().startSequence("scaled", runner().waitScaled(0.1));
    runner().startSequence("real", runner().waitReal(0.1));
    time().setTimeScale(0);
    frames(120);
    EXPECT_THAT(runner().journal, ElementsAre("begin", "end@6"));
    time().setTimeScale(1);
    frames(6);
    // Both waits began in frame 0, and 0.1 s is 6 frames. The 120 frames at scale 0 count for
    // nothing in the scaled one, so it ends 6 frames after them, in 126.
    EXPECT_THAT(runner().journal, ElementsAre("begin", "end@6", "end@126"));
}

TEST_F(SequenceTest, ASequenceRunsAtOnceUpToItsFirstWait) {
    runner().startSequence("wait", runner().waitScaled(1));
    EXPECT_THAT(runner().journal, ElementsAre("begin"));
    EXPECT_TRUE(runner().isSequenceRunning("wait"));
}

TEST_F(SequenceTest, StopRestartAndStopAllByName) {
    Runner& r = runner();
    r.startSequence("a", r.ticker("a"));
    r.startSequence("b", r.ticker("b"));
    frames(1);
    r.stopSequence("a");
    frames(1);
    EXPECT_THAT(r.journal, ElementsAre("a", "b", "a", "b", "b"));
    r.journal.clear();

    // Restarting keeps one copy of the sequence, begun afresh.
    r.restartSequence("b", r.ticker("b2"));
    r.restartSequence("b", r.ticker("b3"));
    frames(1);
    // b2 and b3 each write when started; in the frame that follows b3 alone is left, as it took
    // b2's place under the name.
    EXPECT_THAT(r.journal, ElementsAre("b2", "b3", "b3"));
    r.stopAllSequences();
    EXPECT_FALSE(r.isSequenceRunning("b"));
    r.journal.clear();
    frames(2);
    EXPECT_TRUE(r.journal.empty());
}

TEST_F(SequenceTest, DeactivatingTheObjectEndsItsSequencesButDisablingDoesNot) {
    Runner& r = runner();
    r.startSequence("t", r.ticker("t"));
    r.setEnabled(false);
    frames(1);
    EXPECT_THAT(r.journal, ElementsAre("t", "t"));
    r.gameObject().setActive(false);
    frames(1);
    // Reactivating the object does not bring its sequence back.
    r.gameObject().setActive(true);
    frames(1);
    EXPECT_THAT(r.journal, ElementsAre("t", "t"));
    EXPECT_FALSE(r.isSequenceRunning("t"));
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefused) {
    Runner& r = runner();
    r.gameObject().setActive(false);
    const SequenceHandle handle = r.startSequence("t", r.ticker("t"));
    EXPECT_FALSE(world().sequences().isRunning(handle));
    // Empty although ticker was called: the call only creates the coroutine, and a refused start
    // runs none of it.
    EXPECT_TRUE(r.journal.empty());
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(SequenceTest, DestroyingTheBehaviourEndsItsSequences) {
    Runner& r = runner();
    r.startSequence("t", r.ticker("t"));
    world().destroy(r);
    frames(1);
    EXPECT_EQ(world().sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, ASignalEndsTheWaitAtItsNextFiringOnly) {
    Signal signal;
    signal.fire(); // fired before the wait began: does not count
    Runner& r = runner();
    r.startSequence("s", r.waitSignal(signal));
    frames(3);
    EXPECT_TRUE(r.journal.empty());
    signal.fire();
    frames(1);
    EXPECT_THAT(r.journal, ElementsAre("signalled@4"));

    Signal never;
    r.startSequence("never", r.waitSignal(never));
    frames(100);
    EXPECT_TRUE(r.isSequenceRunning("never"));
}

TEST_F(SequenceTest, WaitingForAnotherSequenceEndsWhenItEnds) {
    Runner& r = runner();
    const SequenceHandle inner = r.startSequence("inner", r.waitScaled(0.05));
    r.startSequence("outer", r.waitOther(inner));
    frames(10);
    // 0.05 s is 3 frames, and the outer wait ends in the same frame as the inner sequence.
    EXPECT_THAT(r.journal, ElementsAre("begin", "end@3", "other ended@3"));
    r.journal.clear();
    // One that has ended already does not wait at all.
    r.startSequence("late", r.waitOther(inner));
    EXPECT_THAT(r.journal, ElementsAre("other ended@10"));
}

TEST_F(SequenceTest, WaitUntilChecksEachFrame) {
    Runner& r = runner();
    bool ready = false;
    // The coroutine reaches its captures through the closure, so the closure is a named local that
    // lives as long as the sequence runs.
    auto wait = [&]() -> Sequence {
        co_await waitUntil([&] { return ready; });
        r.journal.push_back("ready@" + std::to_string(Engine::time().frameCount()));
    };
    r.startSequence("until", wait());
    frames(5);
    ready = true;
    frames(1);
    EXPECT_THAT(r.journal, ElementsAre("ready@6"));
}

TEST_F(SequenceTest, ASequenceThatStopsItselfRunsOnToItsNextWait) {
    Runner& r = runner();
    r.startSequence("self", r.stopsItself());
    frames(2);
    EXPECT_THAT(r.journal, ElementsAre("before", "runs on to its wait"));
    EXPECT_EQ(world().sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, AnExceptionEndsTheSequenceWithAnError) {
    Runner& r = runner();
    r.startSequence("throws", r.throws());
    frames(2);
    EXPECT_FALSE(r.isSequenceRunning("throws"));
    const auto errors = takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("boom"));
}

TEST_F(SequenceTest, ASequenceMayStopTheOneThatStartedIt) {
    Runner& r = runner();
    // Runs within outer's first stretch, before startSequence returns there. So a sequence has to
    // be known under its name before its body begins, and stopping it must not destroy a coroutine
    // that is still on the call stack.
    auto inner = [&]() -> Sequence {
        r.stopSequence("outer");
        co_await nextFrame();
        r.journal.push_back("inner resumed");
    };
    auto outer = [&]() -> Sequence {
        r.startSequence("inner", inner());
        r.journal.push_back("outer runs on");
        co_await nextFrame();
        r.journal.push_back("outer resumed");
    };
    r.startSequence("outer", outer());
    frames(2);
    EXPECT_THAT(r.journal, ElementsAre("outer runs on", "inner resumed"));
}

} // namespace
