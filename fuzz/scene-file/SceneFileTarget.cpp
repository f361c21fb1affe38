// Scene files: parsed, made into objects and woken as a scene load does, then destroyed. The
// engine and the game's components are those the app registers; resources come from the
// tests' fixtures.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneFile.h"
#include "game/GameComponents.h"
#include "support/LastingEngine.h"
#include "support/Target.h"

#include <variant>
#include <vector>

namespace {

engine::Engine& runningEngine() {
    static engine::Engine* engine = [] {
        auto* made = fuzzing::lastingEngine({.resourceRoot = ORV_FUZZ_FIXTURES});
        game::registerGameComponents(engine::Engine::components());
        return made;
    }();
    return *engine;
}

// Whatever the scene made, its components' own objects included.
void destroyEverything(engine::World& world) {
    std::vector<engine::Ref<engine::GameObject>> roots;
    for (engine::Transform* root : world.roots()) {
        roots.emplace_back(root->gameObject());
    }
    for (const engine::Ref<engine::GameObject>& root : roots) {
        if (engine::GameObject* object = root.get()) {
            world.destroyImmediate(*object);
        }
    }
}

} // namespace

void fuzzing::testOneInput(std::span<const std::uint8_t> input) {
    runningEngine();
    const engine::SceneFile::Parsed parsed =
        engine::SceneFile::parse(fuzzing::textOf(input), "scenes/Fuzzed");
    const auto* document = std::get_if<nlohmann::json>(&parsed);
    if (document == nullptr) {
        return;
    }
    engine::World& world = engine::Engine::world();
    {
        engine::World::LifecycleBatch batch(world);
        engine::SceneFile::instantiate(*document, "scenes/Fuzzed", world,
                                       engine::Engine::components(), engine::Engine::resources());
    }
    destroyEverything(world);
}
