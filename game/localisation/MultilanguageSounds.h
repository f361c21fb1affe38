// The localised voice clips of the JSON sound file, addressed by group id and position, in the
// current language. Every clip of every language is loaded when the table is made, so a lookup
// never waits on storage. One table is made by Init.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/resources/Asset.h"
#include "game/localisation/LocalisationFrames.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class MultilanguageSounds {
public:
    using Clip = engine::AssetRef<engine::AudioClip>;

    static constexpr std::string_view GAME_PATH = "Game/multilanguage-sounds.json";
    static constexpr std::string_view MODEL_PATH = "Model/multilanguage-sounds.json";
    static constexpr std::string_view PATH = "MultilangSounds/";
    // Positions of the instruction sounds within a group.
    static constexpr int AUDIO_INST_CORRECT = 0;
    static constexpr int AUDIO_INST_TRY_AGAIN = 1;
    static constexpr int AUDIO_INST_WELCOME = 2;

    // The clip folders by language index.
    std::array<std::string_view, 2> languages{"ENG", "SPA"};
    // The JSON sound file that was found.
    std::string dataText;
    MultilanguageSoundJsonFrame json;
    // sounds[group, language, position], flattened; see clipAt.
    std::vector<Clip> sounds;
    // The group ids in file order.
    std::vector<std::string> hashKeys;
    // "Game/" or "Model/": where the sound file was found, and so where its clips are.
    std::string sourcePath;
    // Empty until Init, and when the file could not be read or names too few clips (logged).
    static inline std::unique_ptr<MultilanguageSounds> instance;

    static void Init();

    // The clip at `index` of group `name` in the current language; none for a position whose
    // clip is missing. A group or position outside the table is logged and gives none.
    Clip getSound(std::string_view name, int index) const;
    // The group's position in hashKeys (exact, case-sensitive match), or -1.
    int getGroupID(std::string_view name) const;
    // Writes the sound file's text to the log.
    void print() const;

    // Positions per group and language: the longest "paths" of any group.
    std::size_t positions() const { return m_positions; }

private:
    static std::unique_ptr<MultilanguageSounds> create();
    // The resource path of each clip, by flattened index; empty where a group has no entry.
    bool clipPaths(std::vector<std::string>& paths) const;
    // Missing clips are logged and leave their places empty.
    void loadClips(std::vector<std::string> paths);
    std::size_t clipAt(std::size_t group, std::size_t language, std::size_t position) const {
        return (group * languages.size() + language) * m_positions + position;
    }

    std::size_t m_positions = 0;
};

} // namespace game
