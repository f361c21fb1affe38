#include "game/localisation/MultilanguageStrings.h"

#include "engine/log/Log.h"
#include "game/localisation/LocalisationFile.h"
#include "game/localisation/MultilanguageManager.h"

namespace game {
namespace {

int currentLanguage() {
    const MultilanguageManager* manager = MultilanguageManager::instance.get();
    return manager != nullptr ? manager->language() : 0;
}

} // namespace

void MultilanguageStrings::Init() {
    if (!instance) {
        instance = create();
    }
}

std::unique_ptr<MultilanguageStrings> MultilanguageStrings::create() {
    std::optional<LocalisationFile> file = LocalisationFile::load(GAME_PATH, MODEL_PATH);
    if (!file) {
        return nullptr;
    }
    std::optional<MultilanguagesStringJsonFrame> json =
        readJsonRecord<MultilanguagesStringJsonFrame>(file->text, file->path);
    if (!json) {
        return nullptr;
    }
    auto table = std::make_unique<MultilanguageStrings>();
    table->dataText = std::move(file->text);
    table->json = std::move(*json);
    if (!table->selectLanguage()) {
        return nullptr;
    }
    for (const GroupStringsJsonArray& group : table->textData->stringsGroups) {
        table->hashNames.push_back(group.nameID);
    }
    return table;
}

bool MultilanguageStrings::selectLanguage() {
    const int language = currentLanguage();
    if (language < 0 || static_cast<std::size_t>(language) >= json.laguages.size()) {
        engine::Log::error("MultilanguageStrings: the string file has no language {}", language);
        textData = nullptr;
        return false;
    }
    textData = &json.laguages[static_cast<std::size_t>(language)];
    return true;
}

int MultilanguageStrings::getGroupID(std::string_view name) const {
    for (std::size_t i = 0; i < hashNames.size(); ++i) {
        if (hashNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::optional<std::string_view> MultilanguageStrings::getText(std::string_view name, int index) {
    if (!selectLanguage()) {
        return std::nullopt;
    }
    const int group = getGroupID(name);
    if (group < 0 || static_cast<std::size_t>(group) >= textData->stringsGroups.size()) {
        engine::Log::error("MultilanguageStrings: there is no group '{}' in language {}", name,
                           currentLanguage());
        return std::nullopt;
    }
    const std::vector<std::string>& strings =
        textData->stringsGroups[static_cast<std::size_t>(group)].strings;
    if (index < 0 || static_cast<std::size_t>(index) >= strings.size()) {
        engine::Log::error("MultilanguageStrings: group '{}' has no position {} in language {}",
                           name, index, currentLanguage());
        return std::nullopt;
    }
    return strings[static_cast<std::size_t>(index)];
}

} // namespace game
