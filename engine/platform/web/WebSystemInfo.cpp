/*
 * Turns the browser's list of languages into the first one the program knows, trying them in the
 * browser's order.
 */
#include "engine/platform/web/WebSystemInfo.h"

#include "engine/platform/web/PageText.h"

#include <emscripten/emscripten.h>

namespace engine::platform {
namespace {

// The browser's preferred languages, best first, one a line.
EM_JS(char*, preferredLanguages, (), {
    const languages = navigator.languages && navigator.languages.length > 0
                          ? navigator.languages
                          : [navigator.language || ""];
    return allocateUTF8(languages.join("\n"));
});

} // namespace

SystemLanguage WebSystemInfo::language() const {
    const std::string languages = takePageText(preferredLanguages());
    std::string_view rest = languages;
    // If the first line of "a\nb" is Unknown, rest becomes "b". That last line has no newline, so
    // find returns npos, substr takes all that remains, and rest is then emptied, which ends the
    // loop.
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (const SystemLanguage language = languageFromLocale(rest.substr(0, end));
            language != SystemLanguage::Unknown) {
            return language;
        }
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return SystemLanguage::Unknown;
}

} // namespace engine::platform
