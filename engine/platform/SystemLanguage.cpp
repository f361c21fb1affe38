/*
 * Turns a locale name into a SystemLanguage, and a SystemLanguage into its English name, both by a
 * linear search of one constant table. The way in is languageFromLocale: it cuts the language part
 * off the locale and lowers its case, then either looks that code up or, for "zh", hands the whole
 * locale to chineseScript, since the script shows only in what follows the code. The functions
 * share nothing that changes, so calls need no order and no lock.
 */
#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// One row of the table. A language may have several rows, one for each code that leads to it;
// those rows repeat the same name, so languageName gives the same answer whichever it meets first.
struct KnownLanguage {
    std::string_view code; // ISO 639-1
    SystemLanguage language;
    std::string_view name;
};

// Codes that the platforms still report in their old form ("iw", "in") stand beside the new.
// The two Chinese scripts have no code of their own: chineseScript tells them apart.
constexpr std::array<KnownLanguage, 49> kLanguages{{
    {"af", SystemLanguage::Afrikaans, "Afrikaans"},
    {"ar", SystemLanguage::Arabic, "Arabic"},
    {"eu", SystemLanguage::Basque, "Basque"},
    {"be", SystemLanguage::Belarusian, "Belarusian"},
    {"bg", SystemLanguage::Bulgarian, "Bulgarian"},
    {"ca", SystemLanguage::Catalan, "Catalan"},
    {"zh", SystemLanguage::Chinese, "Chinese"},
    {"", SystemLanguage::ChineseSimplified, "Chinese (Simplified)"},
    {"", SystemLanguage::ChineseTraditional, "Chinese (Traditional)"},
    {"cs", SystemLanguage::Czech, "Czech"},
    {"da", SystemLanguage::Danish, "Danish"},
    {"nl", SystemLanguage::Dutch, "Dutch"},
    {"en", SystemLanguage::English, "English"},
    {"et", SystemLanguage::Estonian, "Estonian"},
    {"fo", SystemLanguage::Faroese, "Faroese"},
    {"fi", SystemLanguage::Finnish, "Finnish"},
    {"fr", SystemLanguage::French, "French"},
    {"de", SystemLanguage::German, "German"},
    {"el", SystemLanguage::Greek, "Greek"},
    {"he", SystemLanguage::Hebrew, "Hebrew"},
    {"iw", SystemLanguage::Hebrew, "Hebrew"},
    {"hu", SystemLanguage::Hungarian, "Hungarian"},
    {"is", SystemLanguage::Icelandic, "Icelandic"},
    {"id", SystemLanguage::Indonesian, "Indonesian"},
    {"in", SystemLanguage::Indonesian, "Indonesian"},
    {"it", SystemLanguage::Italian, "Italian"},
    {"ja", SystemLanguage::Japanese, "Japanese"},
    {"ko", SystemLanguage::Korean, "Korean"},
    {"lv", SystemLanguage::Latvian, "Latvian"},
    {"lt", SystemLanguage::Lithuanian, "Lithuanian"},
    {"no", SystemLanguage::Norwegian, "Norwegian"},
    {"nb", SystemLanguage::Norwegian, "Norwegian"},
    {"nn", SystemLanguage::Norwegian, "Norwegian"},
    {"pl", SystemLanguage::Polish, "Polish"},
    {"pt", SystemLanguage::Portuguese, "Portuguese"},
    {"ro", SystemLanguage::Romanian, "Romanian"},
    {"ru", SystemLanguage::Russian, "Russian"},
    {"sh", SystemLanguage::SerboCroatian, "Serbo-Croatian"},
    {"sr", SystemLanguage::SerboCroatian, "Serbo-Croatian"},
    {"hr", SystemLanguage::SerboCroatian, "Serbo-Croatian"},
    {"bs", SystemLanguage::SerboCroatian, "Serbo-Croatian"},
    {"sk", SystemLanguage::Slovak, "Slovak"},
    {"sl", SystemLanguage::Slovenian, "Slovenian"},
    {"es", SystemLanguage::Spanish, "Spanish"},
    {"sv", SystemLanguage::Swedish, "Swedish"},
    {"th", SystemLanguage::Thai, "Thai"},
    {"tr", SystemLanguage::Turkish, "Turkish"},
    {"uk", SystemLanguage::Ukrainian, "Ukrainian"},
    {"vi", SystemLanguage::Vietnamese, "Vietnamese"},
}};

// Returns a lowered copy. The lambda takes an unsigned char because std::tolower is undefined for
// negative values, which a plain char can hold for bytes outside ASCII.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The language part ends at the territory, the codeset or the modifier: "pt_BR.UTF-8@euro".
std::string languageCode(std::string_view locale) {
    // With no separator find_first_of gives npos, and substr then takes the whole text: "fr" stays
    // "fr", while "pt-BR" is cut at index 2 to "pt".
    const std::size_t end = locale.find_first_of("_-.@");
    return lowerCase(locale.substr(0, end));
}

// "zh-Hant", "zh_TW" and "zh_HK" are written in traditional characters, "zh-Hans" and "zh_CN"
// in simplified ones; a bare "zh" says neither.
SystemLanguage chineseScript(std::string_view locale) {
    // The caller has already found the code to be "zh", so the locale has at least two characters
    // and substr(2) cannot throw. For "zh_TW.UTF-8" the rest is "_tw.utf-8", which contains "tw".
    const std::string rest = lowerCase(locale.substr(2));
    for (std::string_view mark : {"hant", "tw", "hk", "mo"}) {
        if (rest.find(mark) != std::string::npos) {
            return SystemLanguage::ChineseTraditional;
        }
    }
    for (std::string_view mark : {"hans", "cn", "sg"}) {
        if (rest.find(mark) != std::string::npos) {
            return SystemLanguage::ChineseSimplified;
        }
    }
    return SystemLanguage::Chinese;
}

} // namespace

SystemLanguage languageFromLocale(std::string_view locale) {
    const std::string code = languageCode(locale);
    // A locale that is empty or begins with a separator, such as "_US", has no language part and
    // ends here.
    if (code.empty()) {
        return SystemLanguage::Unknown;
    }
    // Chinese leaves before the search, so the table's "zh" row serves languageName alone.
    if (code == "zh") {
        return chineseScript(locale);
    }
    // The whole code must match, not just its start: "fil_PH" gives "fil", which is not taken for
    // the Finnish "fi" and ends as Unknown, as does "C".
    const auto known = std::find_if(kLanguages.begin(), kLanguages.end(),
                                    [&](const KnownLanguage& k) { return k.code == code; });
    return known == kLanguages.end() ? SystemLanguage::Unknown : known->language;
}

// The view returned points at a string literal, so it stays valid for the whole run. Unknown has
// no row and gets its name from the fallback.
std::string_view languageName(SystemLanguage language) {
    const auto known = std::find_if(kLanguages.begin(), kLanguages.end(),
                                    [&](const KnownLanguage& k) { return k.language == language; });
    return known == kLanguages.end() ? std::string_view("Unknown") : known->name;
}

} // namespace engine
