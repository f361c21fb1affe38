// The records of the two JSON localisation files, read by key = field name: the string file
// (MultilanguagesStringJsonFrame) and the sound file (MultilanguageSoundJsonFrame).
#pragma once

#include "game/localisation/JsonRecord.h"

#include <string>
#include <vector>

namespace game {

struct GroupStringsJsonArray {
    // Compared for exact equality.
    std::string nameID;
    // Addressed by position from 0.
    std::vector<std::string> strings;
};
ORV_JSON_RECORD(GroupStringsJsonArray, nameID, strings)

struct LanguageStringJsonFrame {
    // A label for people; not interpreted.
    std::string language;
    // Every language lists the same groups in the same order.
    std::vector<GroupStringsJsonArray> stringsGroups;
};
ORV_JSON_RECORD(LanguageStringJsonFrame, language, stringsGroups)

struct MultilanguagesStringJsonFrame {
    std::string name;
    // One per language, in language index order; the key is spelt as the files spell it.
    std::vector<LanguageStringJsonFrame> laguages;
};
ORV_JSON_RECORD(MultilanguagesStringJsonFrame, name, laguages)

struct GroupSoundsJsonArray {
    std::string nameID;
    // One clip name for every language, or one per language joined by "|".
    std::vector<std::string> paths;
};
ORV_JSON_RECORD(GroupSoundsJsonArray, nameID, paths)

struct MultilanguageSoundJsonFrame {
    std::string name;
    std::vector<GroupSoundsJsonArray> groupSounds;
};
ORV_JSON_RECORD(MultilanguageSoundJsonFrame, name, groupSounds)

} // namespace game
