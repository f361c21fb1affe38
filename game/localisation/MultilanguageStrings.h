// The localised string groups of the JSON string file, addressed by group id and position, in
// the current language: the parental gate shows its numbers as words through group "numbers".
// One table is made by Init and reads its file once.
#pragma once

#include "game/localisation/LocalisationFrames.h"
#include "game/localisation/MultilanguageManager.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class MultilanguageStrings {
public:
    static constexpr std::string_view GAME_PATH = "Game/multilanguage-strings.json";
    static constexpr std::string_view MODEL_PATH = "Model/multilanguage-strings.json";

    // The JSON string file that was found.
    std::string dataText;
    // Empty until Init, and when the file could not be read (logged).
    static inline std::unique_ptr<MultilanguageStrings> instance;
    // The group ids, in the group order of the language current at creation.
    std::vector<std::string> hashNames;
    MultilanguagesStringJsonFrame json;
    // The entry of json.laguages for the current language; refreshed on every lookup.
    const LanguageStringJsonFrame* textData = nullptr;

    // Makes `instance` if there is none; reads the current language of MultilanguageManager,
    // which must be set up.
    static void Init();

    // The string at `index` of group `name`, in the current language; the group is found at
    // the position it has in the language current at creation. None, logged, for a group or
    // position that is not there.
    // In the header, as is what it calls, so that a lookup costs no call but the comparisons.
    std::optional<std::string_view> getText(std::string_view name, int index) {
        if (selectLanguage()) [[likely]] {
            const int group = getGroupID(name);
            if (group >= 0 && static_cast<std::size_t>(group) < textData->stringsGroups.size())
                [[likely]] {
                const std::vector<std::string>& strings =
                    textData->stringsGroups[static_cast<std::size_t>(group)].strings;
                if (index >= 0 && static_cast<std::size_t>(index) < strings.size()) [[likely]] {
                    return strings[static_cast<std::size_t>(index)];
                }
            }
        }
        logNotFound(name, index);
        return std::nullopt;
    }
    // The group's position in hashNames (exact, case-sensitive match), or -1.
    int getGroupID(std::string_view name) const {
        for (std::size_t i = 0; i < hashNames.size(); ++i) {
            if (hashNames[i] == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

private:
    static std::unique_ptr<MultilanguageStrings> create();
    static int currentLanguage() {
        const MultilanguageManager* manager = MultilanguageManager::instance.get();
        return manager != nullptr ? manager->language() : 0;
    }
    bool selectLanguage() {
        const int language = currentLanguage();
        if (language >= 0 && static_cast<std::size_t>(language) < json.laguages.size()) [[likely]] {
            textData = &json.laguages[static_cast<std::size_t>(language)];
            return true;
        }
        textData = nullptr;
        return false;
    }
    // Why the last lookup of (name, index) found nothing: no such language, group or position.
    void logNotFound(std::string_view name, int index) const;
};

} // namespace game
