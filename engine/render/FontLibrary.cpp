/*
 * Turns a pixel size and weight into an open SDL_ttf font, starting SDL_ttf at the first request.
 * font() looks in its cache, then asks file() for the path, which is itself kept per weight once
 * found. The library owns the fonts it hands out and closes them when destroyed, so it must
 * outlive whoever draws with them.
 */
#include "engine/render/FontLibrary.h"

#include "engine/log/Log.h"

#include <SDL_ttf.h>
#if __has_include(<fontconfig/fontconfig.h>)
#include <fontconfig/fontconfig.h>
#define ORV_FONTCONFIG 1
#endif
#include <system_error>

namespace engine {
namespace {

constexpr const char* kFallbacks[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

#if defined(ORV_FONTCONFIG)
std::filesystem::path findWithFontconfig(const char* pattern) {
    std::filesystem::path found;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (wanted == nullptr) {
        return found;
    }
    // Both substitutions have to be done before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, wanted, &result)) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        // fontconfig answers with its best substitute; only DejaVu itself will do.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::string_view(reinterpret_cast<const char*>(family)) == "DejaVu Sans") {
            // Copies the path now: `file` points into `match`, which is destroyed just below.
            found = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(wanted);
    return found;
}
#else
// The browser's page has no fontconfig: its packaged files hold the font where Debian puts it.
std::filesystem::path findWithFontconfig(const char*) {
    return {};
}
#endif

} // namespace

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    // Fonts are closed before TTF_Quit, as SDL_ttf must still be running to release them.
    for (auto& [key, font] : m_fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    if (m_started) {
        TTF_Quit();
    }
}

std::filesystem::path FontLibrary::file(bool bold) {
    std::filesystem::path& known = m_files[bold ? 1 : 0];
    if (known.empty()) {
        known = findWithFontconfig(bold ? "DejaVu Sans:bold" : "DejaVu Sans");
        // The error_code overload answers false for an unreadable path instead of throwing, which
        // leads to the fallback.
        std::error_code error;
        if (known.empty() || !std::filesystem::is_regular_file(known, error)) {
            known = kFallbacks[bold ? 1 : 0];
        }
    }
    return known;
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        return it->second;
    }
    if (!m_started) {
        m_started = TTF_Init() == 0;
    }
    const std::filesystem::path path = file(bold);
    TTF_Font* font = m_started ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    if (font == nullptr) {
        Log::error("Font {} at {} pixels could not be opened: {}", path.string(), pixelSize,
                   TTF_GetError());
    }
    // A failure is stored as null too, so a later request returns at the lookup without another
    // try or log line.
    m_fonts[key] = font;
    return font;
}

} // namespace engine
