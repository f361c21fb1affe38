/*
 * Reads the JSON string file into one table and explains failed lookups. The table is kept only if
 * the file has an entry for the manager's current language, and that entry's group order fills
 * hashNames, through which later lookups in any language find their group.
 */
#include "game/localisation/MultilanguageStrings.h"

#include "engine/log/Log.h"
#include "game/localisation/LocalisationFile.h"

namespace game {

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
    // textData will point into the table's own json, so the json has to be moved in first.
    if (!table->selectLanguage()) {
        table->logNotFound({}, 0);
        return nullptr;
    }
    for (const GroupStringsJsonArray& group : table->textData->stringsGroups) {
        table->hashNames.push_back(group.nameID);
    }
    return table;
}

void MultilanguageStrings::logNotFound(std::string_view name, int index) const {
    const int language = currentLanguage();
    if (textData == nullptr) {
        engine::Log::error("MultilanguageStrings: the string file has no language {}", language);
        return;
    }
    // Repeats the checks of getText in the same order, so the message names the first one that
    // failed; what remains at the end is a position out of range.
    const int group = getGroupID(name);
    if (group < 0 || static_cast<std::size_t>(group) >= textData->stringsGroups.size()) {
        engine::Log::error("MultilanguageStrings: there is no group '{}' in language {}", name,
                           language);
        return;
    }
    engine::Log::error("MultilanguageStrings: group '{}' has no position {} in language {}", name,
                       index, language);
}

} // namespace game
