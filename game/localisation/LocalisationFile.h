// A localisation file of the built-in resources: looked for under "Game/" and then under
// "Model/", and the first one found is used whole, never merged with the other.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct LocalisationFile {
    static constexpr std::string_view GAME_FOLDER = "Game/";
    static constexpr std::string_view MODEL_FOLDER = "Model/";

    // The folder it was found in, GAME_FOLDER or MODEL_FOLDER.
    std::string folder;
    // The resource path it was read from ("Game/multilanguage-text.xml"), for messages.
    std::string path;
    std::string text;

    // The file at `gamePath`, else the one at `modelPath`; both paths keep their extension
    // ("Game/multilanguage-text.xml"), so that no other file of the same stem stands in. None, with
    // an error logged, when neither folder holds it or the one that does cannot be read: a file
    // that is there but unreadable does not hand the lookup on to "Model/", whose file would then
    // stand in unnoticed.
    static std::optional<LocalisationFile> load(std::string_view gamePath,
                                                std::string_view modelPath);
};

} // namespace game
