/*
 * Takes the first of SDL's preferred locales, in their order, that maps to a known language, and
 * turns to LANG only when none does.
 */
#include "engine/platform/desktop/DesktopSystemInfo.h"

#include <cstdlib>
#include <memory>
#include <SDL_locale.h>
#include <SDL_stdinc.h>

namespace engine::platform {
namespace {

SystemLanguage fromSdlLocales() {
    // SDL returns the whole list as one allocation, so a single SDL_free releases it with its
    // strings.
    const std::unique_ptr<SDL_Locale, void (*)(void*)> locales(SDL_GetPreferredLocales(), SDL_free);
    if (!locales) {
        return SystemLanguage::Unknown;
    }
    // The list ends with an entry whose language is null.
    for (const SDL_Locale* locale = locales.get(); locale->language != nullptr; ++locale) {
        if (const SystemLanguage language = languageFromLocale(locale->language);
            language != SystemLanguage::Unknown) {
            return language;
        }
    }
    return SystemLanguage::Unknown;
}

} // namespace

SystemLanguage DesktopSystemInfo::language() const {
    if (const SystemLanguage language = fromSdlLocales(); language != SystemLanguage::Unknown) {
        return language;
    }
    const char* lang = std::getenv("LANG");
    return lang == nullptr ? SystemLanguage::Unknown : languageFromLocale(lang);
}

} // namespace engine::platform
