/*
 * Pins down where work posted to the main thread falls in a frame: a worker posts a closure,
 * nothing runs until the next frame is stepped, and the closure then runs ahead of that frame's
 * fixed, normal and late updates.
 */
#include "engine/base/MainThreadQueue.h"
#include "support/EngineTest.h"
#include "support/TestComponents.h"

#include <gmock/gmock.h>
#include <thread>

using namespace engine;
using testing::ElementsAre;
using testing_support::Recorder;

namespace {

class MainThreadStepTest : public testing_support::EngineTest {
protected:
    MainThreadStepTest() { Recorder::journal = &journal; }
    ~MainThreadStepTest() override { Recorder::journal = nullptr; }

    std::vector<std::string> journal;
};

TEST_F(MainThreadStepTest, AWorkersResultReachesTheGameBeforeTheNextFramesUpdates) {
    object().addComponent<Recorder>();
    frames();
    // Drops what was written so far, so that the journal below holds a single frame.
    journal.clear();

    std::thread worker(
        [] { Engine::mainThread().post([] { Recorder::journal->push_back("result"); }); });
    worker.join();
    EXPECT_TRUE(journal.empty()) << "nothing runs off the frame";
    frames();

    EXPECT_THAT(journal, ElementsAre("result", "r.fixedUpdate", "r.update", "r.lateUpdate"));
}

} // namespace
