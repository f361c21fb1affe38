/*
 * Tries two resource paths in order and returns the text of the first that exists, together with
 * where it was found.
 */
#include "game/localisation/LocalisationFile.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"

#include <array>
#include <filesystem>
#include <utility>

namespace game {

std::optional<LocalisationFile> LocalisationFile::load(std::string_view gamePath,
                                                       std::string_view modelPath) {
    const engine::Resources& resources = engine::Engine::resources();
    // The order of this array is the order of preference. Each path already includes its folder;
    // the folder beside it is only a label for the result.
    const std::array<std::pair<std::string_view, std::string_view>, 2> places{
        {{GAME_FOLDER, gamePath}, {MODEL_FOLDER, modelPath}}};
    for (const auto& [folder, path] : places) {
        const std::string extension = std::filesystem::path(path).extension().string();
        // Holds a view into the string above, which must therefore live as long as this array. For
        // "Game/multilanguage-text.xml" the only extension accepted is ".xml".
        const std::array<std::string_view, 1> extensions{extension};
        // Only absence moves on to the next place; a failed read below ends the search.
        if (!resources.contains(path, extensions)) {
            continue;
        }
        engine::ResourceRead<std::string> text = resources.loadText(path);
        if (!text) {
            engine::Log::error("Localisation: {}: {}", path, text.error());
            return std::nullopt;
        }
        return LocalisationFile{std::string(folder), std::string(path), std::move(*text)};
    }
    engine::Log::error("Localisation: neither {} nor {} is among the resources", gamePath,
                       modelPath);
    return std::nullopt;
}

} // namespace game
