// A running engine whose built-in resources are a scratch folder that each test fills with the
// few tiny localisation files it needs, on a device of the language the test chooses.
#pragma once

#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "game/localisation/MultilanguageManager.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace localisation_test {

// Made before the engine, so the engine's resources can be rooted in it.
struct ScratchFolder {
    ScratchFolder();
    ~ScratchFolder();
    std::filesystem::path root;
};

class LocalisationTest : private ScratchFolder, public testing_support::EngineTest {
protected:
    LocalisationTest();

    // Writes `text` to the resource file at `path` ("Game/multilanguage-text.xml").
    void write(const std::string& path, std::string_view text);
    // A short tone as the clip at `path`, without extension ("Game/MultilangSounds/ENG/one").
    void writeClip(const std::string& path);
    // An XML text file of one "language" element per entry, each holding its lines as written.
    static std::string xmlOf(const std::vector<std::string>& languages);
    void onDevice(engine::SystemLanguage language) {
        engine::Engine::input().setSystemLanguage(language);
    }
    engine::Preferences& prefs() { return engine::Engine::prefs(); }
    game::MultilanguageManager& manager() { return *game::MultilanguageManager::instance; }
    // Sets the manager up, as the first scene's manager would.
    game::MultilanguageManager& initManager();
    // A text component showing `id`, started.
    engine::GameObject& textShowing(const std::string& id, const std::string& name = "Text");
    // The warning lines logged since the fixture began, or since the last call.
    std::vector<std::string> takeWarnings();

private:
    std::uint64_t m_warningsFrom;
};

} // namespace localisation_test
