#include "engine/runtime/Frame.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void runFrame(Engine& engine, double realSeconds) {
    Time& time = engine.time();
    World& world = engine.world();
    FrameLists& lists = world.frameLists();

    time.beginFrame(realSeconds);
    // Input is read before anything that reacts to it.
    engine.input().beginFrame();
    // What worker threads finished (downloads, remote values, ads) reaches the game here, at one
    // step on the frame thread, before behaviours start or update, so they see it this frame.
    engine.mainThread().drain();
    // UI elements are placed first, so that a behaviour starting now sees where its element
    // stands.
    engine.ui().layout();
    // Behaviours enabled during the last frame start before any step of this one.
    lists.beginFrame();
    // Fixed steps come first so that this frame's updates see this frame's physics.
    for (int steps = time.takeFixedSteps(); steps > 0; --steps) {
        time.setInFixedStep(true);
        lists.runFixedUpdate();
        // The simulation follows the fixed updates, so forces and moves set there act this step.
        engine.physics().step(time.fixedDeltaTime());
        time.setInFixedStep(false);
    }
    // Pointer events come before the updates, so that this frame's updates see this frame's taps.
    engine.ui().update();
    lists.runUpdate();
    // Timed sequences resume after the updates, so a sequence sees the state they left.
    world.sequences().resumeDue();
    // Tweens step after updates and sequences, so late updates and drawing see their values.
    engine.tweens().update();
    // Skeletons pose after sequences (and tweens) have set this frame's animations and skins.
    engine.skeletons().advance(time.deltaTime());
    // Particles advance once everything that moves their emitters has run, before late updates
    // so that followers see this frame's particles.
    engine.particles().simulate(time.deltaTime());
    // Late updates follow everything that moves things, so followers see final positions.
    lists.runLateUpdate();
    // Nothing vanishes and no scene changes while a step of this frame is still running.
    world.flushDestroys();
    engine.scenes().applyPendingLoads();
    // The GUI pass draws over everything, after the scene is settled for this frame.
    engine.ui().runGui(lists);
    // Drawing comes last, so the picture shows the frame exactly as every step left it.
    if (engine.renderer().isOpen()) {
        engine.ui().submit(engine.renderer());
    }
    engine.renderer().render();
    // Sound comes last, so that it mixes whatever this frame's steps started, for its length.
    engine.audio().endFrame(realSeconds);
}

} // namespace engine
