/*
 * Starts an engine with the given seed and resource folder, registers the game's components and
 * loads the machine's scene by name. Problems are recorded as test failures without stopping the
 * constructor.
 */
#include "MachineScene.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/Frame.h"
#include "engine/scene/SceneManager.h"
#include "game/GameComponents.h"

#include <gtest/gtest.h>

namespace testing_support {

engine::Engine::Options MachineScene::options(std::uint64_t seed) {
    engine::Engine::Options options;
    options.resourceRoot = ORV_RESOURCE_DIR;
    options.seed = seed;
    return options;
}

MachineScene::MachineScene(std::uint64_t seed, Drawing drawing) : m_engine(options(seed)) {
    // Has to come before the scene is loaded, which needs the component types to be known.
    game::registerGameComponents(engine::Engine::components());
    if (drawing == Drawing::Headless &&
        !engine::Engine::renderer().open({true, 1280, 720, false})) {
        ADD_FAILURE() << "no offscreen display to draw on";
    }
    engine::SceneManager& scenes = engine::Engine::scenes();
    const engine::SceneInfo* scene =
        scenes.loadSceneList() ? scenes.sceneNamed("MgRirovidoLandscape") : nullptr;
    // A missing scene list, an unknown name and a failed load all end in the same message.
    if (scene == nullptr || !scenes.loadNow(*scene)) {
        ADD_FAILURE() << "the machine's scene did not load from " << ORV_RESOURCE_DIR;
    }
}

void MachineScene::frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine::runFrame(m_engine, 1.0 / 60.0);
    }
}

} // namespace testing_support
