// Locale names of every common form mapped to the languages localisation compares.
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace engine;

namespace {

struct LocaleCase {
    const char* name;
    const char* locale;
    SystemLanguage expected;
};

class SystemLanguageTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(SystemLanguageTest, MapsTheLocaleToItsLanguage) {
    // Compared by name rather than by value, so a failure prints the two languages as words
    // instead of numbers.
    EXPECT_EQ(languageName(languageFromLocale(GetParam().locale)),
              languageName(GetParam().expected));
}

// The codeset after the dot and the modifier after the @ don't affect the language, and neither
// does the case of the letters. Chinese alone is refined by its script or territory: zh stays
// general, while Hans and TW choose the simplified and traditional forms. The code has to match as
// a whole, so both "e" and "eng" are unknown.
const LocaleCase kLocales[] = {
    {"PosixWithCodeset", "en_US.UTF-8", SystemLanguage::English},
    {"PosixTerritory", "es_ES", SystemLanguage::Spanish},
    {"Bcp47", "pt-BR", SystemLanguage::Portuguese},
    {"LanguageAlone", "fr", SystemLanguage::French},
    {"WithModifier", "de_DE@euro", SystemLanguage::German},
    {"UpperCase", "IT_it", SystemLanguage::Italian},
    {"CodesetAndModifier", "ca_ES.UTF-8@valencia", SystemLanguage::Catalan},
    {"OldCode", "iw_IL", SystemLanguage::Hebrew},
    {"ChineseWithoutScript", "zh", SystemLanguage::Chinese},
    {"ChineseScriptSimplified", "zh-Hans-CN", SystemLanguage::ChineseSimplified},
    {"ChineseTerritoryTraditional", "zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
    {"NoPlatformIdentifier", "gl_ES", SystemLanguage::Unknown},
    {"CLocale", "C", SystemLanguage::Unknown},
    {"PosixLocale", "POSIX", SystemLanguage::Unknown},
    {"Empty", "", SystemLanguage::Unknown},
    {"ThreeLetterCode", "eng", SystemLanguage::Unknown},
    {"PrefixOfACode", "e", SystemLanguage::Unknown},
};

INSTANTIATE_TEST_SUITE_P(Locales, SystemLanguageTest, ::testing::ValuesIn(kLocales),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SystemLanguageNames, EveryKnownLanguageHasItsOwnName) {
    std::set<std::string_view> names;
    // Walks the values from 0 up to Unknown, which therefore has to stay the last enumerator, with
    // no gaps before it.
    for (int i = 0; i < int(SystemLanguage::Unknown); ++i) {
        names.insert(languageName(SystemLanguage(i)));
    }
    // A name used twice is stored once in the set and would make it smaller than the number of
    // languages.
    EXPECT_EQ(names.size(), std::size_t(SystemLanguage::Unknown));
    EXPECT_FALSE(names.contains("Unknown"));
}

// Localisation settings name languages by the mobile platforms' identifiers.
TEST(SystemLanguageNames, EnglishAndSpanishHaveThePlatformsIdentifiers) {
    // Goes through the locale and checks the number itself, so adding a language ahead of these
    // two without keeping their values fails here.
    EXPECT_EQ(int(languageFromLocale("en_GB")), 10);
    EXPECT_EQ(int(languageFromLocale("es_MX")), 34);
}

} // namespace
