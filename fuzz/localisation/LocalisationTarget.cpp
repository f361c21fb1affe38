// The localisation files: the XML text file and the JSON string and sound tables, read as the
// first scene does (the language manager's Init), then looked up and switched between
// languages as the menu does. The input's first byte chooses the file it stands for; the
// other two are the app's own.
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Preferences.h"
#include "game/localisation/MultilanguageManager.h"
#include "game/localisation/MultilanguageSounds.h"
#include "game/localisation/MultilanguageStrings.h"
#include "support/LastingEngine.h"
#include "support/ScratchFolder.h"
#include "support/Target.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

constexpr std::array<std::string_view, 3> kFiles = {game::MultilanguageManager::DEFAULT_GAME_PATH,
                                                    game::MultilanguageStrings::GAME_PATH,
                                                    game::MultilanguageSounds::GAME_PATH};

// The app's own files in the scratch folder, written back after each input. They are read
// once and written from memory: a copy (sendfile) interrupted by libFuzzer's timer signal
// throws, where a write is retried.
void restoreAppFiles(const fuzzing::ScratchFolder& folder) {
    static const std::array<std::vector<std::uint8_t>, kFiles.size()> originals = [] {
        std::array<std::vector<std::uint8_t>, kFiles.size()> read;
        for (std::size_t i = 0; i < kFiles.size(); ++i) {
            std::ifstream in(std::filesystem::path(ORV_FUZZ_APP_RESOURCES) / kFiles[i],
                             std::ios::binary);
            read[i].assign(std::istreambuf_iterator<char>(in), {});
        }
        return read;
    }();
    for (std::size_t i = 0; i < kFiles.size(); ++i) {
        folder.write(kFiles[i], originals[i]);
    }
}

engine::Engine& runningEngine() {
    static engine::Engine* engine = [] {
        const fuzzing::ScratchFolder& folder = fuzzing::scratchFolder();
        std::filesystem::create_directories(folder.path() / "Game");
        restoreAppFiles(folder);
        return fuzzing::lastingEngine({.resourceRoot = folder.path()});
    }();
    return *engine;
}

void lookUpAndSwitch(game::MultilanguageManager& manager) {
    for (int language = manager.languageCount() - 1; language >= 0; --language) {
        manager.changeLanguage(language);
        manager.getText("menu_title");
        if (game::MultilanguageStrings* strings = game::MultilanguageStrings::instance.get()) {
            strings->getText("numbers", 0);
        }
        if (game::MultilanguageSounds* sounds = game::MultilanguageSounds::instance.get()) {
            sounds->getSound("instructions", 0);
        }
    }
}

} // namespace

void fuzzing::testOneInput(std::span<const std::uint8_t> input) {
    runningEngine();
    if (input.empty()) {
        return;
    }
    const ScratchFolder& folder = scratchFolder();
    folder.write(kFiles[input[0] % kFiles.size()], input.subspan(1));
    game::MultilanguageManager::Init();
    if (game::MultilanguageManager* manager = game::MultilanguageManager::instance.get()) {
        lookUpAndSwitch(*manager);
        engine::Engine::world().destroyImmediate(manager->gameObject());
    }
    engine::Engine::prefs().deleteAll();
    restoreAppFiles(folder);
}
