#include "engine/core/Frame.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void runFrame(Engine& engine, double realSeconds) {
    Time& time = engine.time();
    World& world = engine.world();
    FrameLists& lists = world.frameLists();

    time.beginFrame(realSeconds);
    // Behaviours enabled during the last frame start before any step of this one.
    lists.beginFrame();
    // Fixed steps come first so that this frame's updates see this frame's physics.
    for (int steps = time.takeFixedSteps(); steps > 0; --steps) {
        time.setInFixedStep(true);
        lists.runFixedUpdate();
        time.setInFixedStep(false);
    }
    lists.runUpdate();
    // Timed sequences resume after the updates, so a sequence sees the state they left.
    world.sequences().resumeDue();
    // Late updates follow everything that moves things, so followers see final positions.
    lists.runLateUpdate();
    // Nothing vanishes and no scene changes while a step of this frame is still running.
    world.flushDestroys();
    engine.scenes().applyPendingLoads();
    // The GUI pass draws over everything, after the scene is settled for this frame.
    lists.runOnGUI();
}

} // namespace engine
