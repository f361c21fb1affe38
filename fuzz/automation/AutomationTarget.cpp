// Whole automation commands, a line each, run by the driver over the tests' fixture scene
// "First" in an engine made for the input. Frames are bounded by a budget per input, so that
// "frames 1000000000" costs no more than a refusal; screenshots are refused, so that no input
// writes a file.
#include "engine/automation/AutomationDriver.h"
#include "engine/automation/CommandError.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Frame.h"
#include "engine/scene/SceneManager.h"
#include "support/Target.h"
#include "support/TestComponents.h"

#include <cstddef>
#include <string_view>

namespace {

constexpr int kFrameBudget = 120;
constexpr int kLineBudget = 32;

} // namespace

void fuzzing::testOneInput(std::span<const std::uint8_t> input) {
    engine::Engine engine({.resourceRoot = ORV_FUZZ_FIXTURES, .seed = 1});
    testing_support::registerTestComponents(engine::Engine::components());
    engine::Engine::scenes().loadSceneList();
    engine::Engine::scenes().loadNow(*engine::Engine::scenes().sceneAt(0));

    int frames = 0;
    engine::AutomationDriver driver{{[&] {
                                         if (++frames > kFrameBudget) {
                                             throw engine::CommandError("no frames left");
                                         }
                                         engine::runFrame(engine, 1.0 / 60);
                                         return true;
                                     },
                                     [](const std::filesystem::path&) {
                                         engine::Log::error("no screenshots while fuzzing");
                                         return false;
                                     }}};
    std::string_view commands(fuzzing::textOf(input));
    for (int line = 0; line < kLineBudget && !commands.empty() && !driver.quitRequested(); ++line) {
        const std::size_t end = std::min(commands.find('\n'), commands.size());
        driver.execute(commands.substr(0, end));
        commands.remove_prefix(std::min(end + 1, commands.size()));
    }
}
