// The player's language as the operating system states it, reduced to the languages that
// localisation code compares against. Locale strings such as "es_ES.UTF-8" or "pt-BR" map to
// their language; anything unrecognised is Unknown, which localisation treats as its default.
#pragma once

#include <string_view>

namespace engine {

enum class SystemLanguage {
    Unknown,
    English,
    Spanish,
    Portuguese,
    French,
    German,
    Italian,
    Dutch,
    Catalan,
    Basque,
    Galician,
    Russian,
    Chinese,
    Japanese,
    Korean,
};

// The language of a POSIX or BCP 47 locale name ("de_DE.UTF-8", "en-US", "fr", "C").
SystemLanguage languageFromLocale(std::string_view locale);
std::string_view languageName(SystemLanguage language);

} // namespace engine
