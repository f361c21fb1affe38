#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

struct KnownLanguage {
    std::string_view code; // ISO 639-1
    SystemLanguage language;
    std::string_view name;
};

constexpr std::array<KnownLanguage, 14> kLanguages{{
    {"en", SystemLanguage::English, "English"},
    {"es", SystemLanguage::Spanish, "Spanish"},
    {"pt", SystemLanguage::Portuguese, "Portuguese"},
    {"fr", SystemLanguage::French, "French"},
    {"de", SystemLanguage::German, "German"},
    {"it", SystemLanguage::Italian, "Italian"},
    {"nl", SystemLanguage::Dutch, "Dutch"},
    {"ca", SystemLanguage::Catalan, "Catalan"},
    {"eu", SystemLanguage::Basque, "Basque"},
    {"gl", SystemLanguage::Galician, "Galician"},
    {"ru", SystemLanguage::Russian, "Russian"},
    {"zh", SystemLanguage::Chinese, "Chinese"},
    {"ja", SystemLanguage::Japanese, "Japanese"},
    {"ko", SystemLanguage::Korean, "Korean"},
}};

// The language part ends at the territory, the codeset or the modifier: "pt_BR.UTF-8@euro".
std::string languageCode(std::string_view locale) {
    const std::size_t end = locale.find_first_of("_-.@");
    std::string code(locale.substr(0, end));
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code;
}

} // namespace

SystemLanguage languageFromLocale(std::string_view locale) {
    const std::string code = languageCode(locale);
    const auto known = std::find_if(kLanguages.begin(), kLanguages.end(),
                                    [&](const KnownLanguage& k) { return k.code == code; });
    return known == kLanguages.end() ? SystemLanguage::Unknown : known->language;
}

std::string_view languageName(SystemLanguage language) {
    const auto known = std::find_if(kLanguages.begin(), kLanguages.end(),
                                    [&](const KnownLanguage& k) { return k.language == language; });
    return known == kLanguages.end() ? std::string_view("Unknown") : known->name;
}

} // namespace engine
