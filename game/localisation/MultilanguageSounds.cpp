/*
 * Builds a flat array of voice clips from the JSON sound file and looks clips up in it. Creation
 * runs in a fixed order: parse the file, find the longest group, turn each entry into one path per
 * language, then load the clips that exist. The paths and the clips share one index, computed by
 * clipAt, so a missing clip stays as an empty place and does not shift the others. The language is
 * asked of the manager at each lookup, so changing it needs no reload.
 */
#include "game/localisation/MultilanguageSounds.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "game/localisation/LocalisationFile.h"
#include "game/localisation/MultilanguageManager.h"

#include <algorithm>

namespace game {
namespace {

// Cuts an entry at its bars into views of the same characters, so the entry must outlive the
// result. "a|b" gives "a" and "b", "a|" gives "a" and an empty part, and an entry without a bar
// gives itself, so there is at least one part.
std::vector<std::string_view> splitAtBars(std::string_view entry) {
    std::vector<std::string_view> parts;
    for (std::size_t begin = 0;;) {
        const std::size_t bar = entry.find('|', begin);
        // Without a further bar the length is larger than what remains, and substr stops at the
        // end of the entry.
        parts.push_back(entry.substr(begin, bar - begin));
        if (bar == std::string_view::npos) {
            return parts;
        }
        begin = bar + 1;
    }
}

constexpr std::array<std::string_view, 2> kClipExtensions{".wav", ".ogg"};

} // namespace

void MultilanguageSounds::Init() {
    // A failed create leaves the instance empty, so a later call reads the file again.
    if (!instance) {
        instance = create();
    }
}

std::unique_ptr<MultilanguageSounds> MultilanguageSounds::create() {
    std::optional<LocalisationFile> file = LocalisationFile::load(GAME_PATH, MODEL_PATH);
    if (!file) {
        return nullptr;
    }
    std::optional<MultilanguageSoundJsonFrame> json =
        readJsonRecord<MultilanguageSoundJsonFrame>(file->text, file->path);
    if (!json) {
        return nullptr;
    }
    auto table = std::make_unique<MultilanguageSounds>();
    table->sourcePath = std::move(file->folder);
    table->dataText = std::move(file->text);
    table->json = std::move(*json);
    for (const GroupSoundsJsonArray& group : table->json.groupSounds) {
        table->hashKeys.push_back(group.nameID);
        // Must be final before clipPaths runs, because clipAt multiplies by it. Groups with 3 and
        // 1 paths give 3 positions for both, and the shorter group keeps two gaps per language.
        table->m_positions = std::max(table->m_positions, group.paths.size());
    }
    std::vector<std::string> paths;
    if (!table->clipPaths(paths)) {
        return nullptr;
    }
    table->loadClips(std::move(paths));
    return table;
}

bool MultilanguageSounds::clipPaths(std::vector<std::string>& paths) const {
    // Two groups, two languages and three positions make 12 places; group 1, language 0, position
    // 2 is at (1 * 2 + 0) * 3 + 2 = 8.
    paths.assign(json.groupSounds.size() * languages.size() * m_positions, {});
    for (std::size_t i = 0; i < json.groupSounds.size(); ++i) {
        const std::vector<std::string>& entries = json.groupSounds[i].paths;
        for (std::size_t j = 0; j < languages.size(); ++j) {
            for (std::size_t k = 0; k < entries.size(); ++k) {
                const std::vector<std::string_view> parts = splitAtBars(entries[k]);
                // Keeps parts[j] below in range: a single part serves all languages, otherwise
                // there must be at least one part per language. Surplus parts are not used.
                if (parts.size() > 1 && parts.size() < languages.size()) {
                    engine::Log::error("MultilanguageSounds: '{}' of group '{}' names {} clips "
                                       "for {} languages; the sound table is not made",
                                       entries[k], hashKeys[i], parts.size(), languages.size());
                    return false;
                }
                const std::string_view clip = parts.size() == 1 ? parts[0] : parts[j];
                // With the folder "Game/", the entry "hello|hola" becomes
                // "Game/MultilangSounds/ENG/hello" and "Game/MultilangSounds/SPA/hola".
                paths[clipAt(i, j, k)] = sourcePath + std::string(PATH) +
                                         std::string(languages[j]) + "/" + std::string(clip);
            }
        }
    }
    return true;
}

void MultilanguageSounds::loadClips(std::vector<std::string> paths) {
    engine::Resources& resources = engine::Engine::resources();
    std::vector<std::string> present;
    for (std::string& path : paths) {
        if (path.empty()) {
            continue;
        }
        if (resources.contains(path, kClipExtensions)) {
            present.push_back(path);
        } else {
            engine::Log::warning("MultilanguageSounds: there is no clip {}; its place stays empty",
                                 path);
            // The emptied path tells the loop below to leave this place null, while the indices of
            // the other clips stay put.
            path.clear();
        }
    }
    // Decoding is most of the work, and each clip is its own file.
    resources.preload<engine::AudioClip>(present);
    sounds.assign(paths.size(), nullptr);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (!paths[i].empty()) {
            sounds[i] = resources.load<engine::AudioClip>(paths[i]);
        }
    }
}

int MultilanguageSounds::getGroupID(std::string_view name) const {
    for (std::size_t i = 0; i < hashKeys.size(); ++i) {
        if (hashKeys[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

MultilanguageSounds::Clip MultilanguageSounds::getSound(std::string_view name, int index) const {
    const MultilanguageManager* manager = MultilanguageManager::instance.get();
    const int language = manager != nullptr ? manager->language() : 0;
    const int group = getGroupID(name);
    // The position is checked on its own because a flat index would hide the mistake: with 3
    // positions, position 3 of language 0 would land on position 0 of language 1.
    if (group < 0 || index < 0 || static_cast<std::size_t>(index) >= m_positions || language < 0 ||
        static_cast<std::size_t>(language) >= languages.size()) {
        engine::Log::error("MultilanguageSounds: no sound at position {} of group '{}' in "
                           "language {}",
                           index, name, language);
        return nullptr;
    }
    return sounds[clipAt(static_cast<std::size_t>(group), static_cast<std::size_t>(language),
                         static_cast<std::size_t>(index))];
}

void MultilanguageSounds::print() const {
    engine::Log::info("{}", dataText);
}

} // namespace game
