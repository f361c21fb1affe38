/*
 * Gives the localisation tests a running engine over a folder of their own, and the helpers that
 * fill it. The folder is a base class listed before the engine's, so it exists when the engine is
 * given its root and is removed only after the engine has gone. Tests write their files first,
 * then call initManager(), which reads them, and add texts after that.
 */
#include "LocalisationTest.h"

#include "engine/audio/ToneFiles.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localisation/MultilanguageText.h"
#include "support/Logged.h"
#include "support/ScratchFolder.h"

#include <fstream>

namespace localisation_test {

ScratchFolder::ScratchFolder() : root(testing_support::scratchFolder("localisation")) {
    std::filesystem::create_directories(root);
}

ScratchFolder::~ScratchFolder() {
    // The error code keeps a failed removal from throwing out of a destructor, which would end the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

LocalisationTest::LocalisationTest()
    : testing_support::EngineTest(root), m_warningsFrom(engine::Log::nextSequence()) {}

void LocalisationTest::write(const std::string& path, std::string_view text) {
    const std::filesystem::path file = root / path;
    std::filesystem::create_directories(file.parent_path());
    // Binary, so that line breaks and zero bytes reach the file unchanged. The temporary stream
    // closes at the end of the statement, so the file can be read at once.
    std::ofstream(file, std::ios::binary) << text;
}

void LocalisationTest::writeClip(const std::string& path) {
    const std::filesystem::path file = root / (path + ".wav");
    std::filesystem::create_directories(file.parent_path());
    audio_test::writeWav(file, {.seconds = 0.05});
}

std::string LocalisationTest::xmlOf(const std::vector<std::string>& languages) {
    std::string xml = "<languages>";
    for (const std::string& language : languages) {
        xml += "<language>" + language + "</language>";
    }
    return xml + "</languages>";
}

game::MultilanguageManager& LocalisationTest::initManager() {
    game::MultilanguageManager::Init();
    return manager();
}

engine::GameObject& LocalisationTest::textShowing(const std::string& id, const std::string& name) {
    engine::GameObject& o = object(name);
    o.addComponent<engine::ui::Text>();
    o.addComponent<game::MultilanguageText>().nameID = id;
    // The text looks its id up when it starts, which needs one frame.
    frames(1);
    return o;
}

std::vector<std::string> LocalisationTest::takeWarnings() {
    std::vector<std::string> warnings =
        testing_support::logged(engine::LogLevel::Warning, m_warningsFrom);
    // Moves the mark on, so the next call gives only newer lines.
    m_warningsFrom = engine::Log::nextSequence();
    return warnings;
}

} // namespace localisation_test
