// The fonts text is drawn in: DejaVu Sans, regular and bold, found through fontconfig (or
// where Debian's fonts-dejavu-core puts it, as the web page's packaged files do), opened once per
// pixel size.
#pragma once

#include <filesystem>
#include <map>
#include <utility>

// SDL2_ttf's font, used through pointers only.
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // None, logged once per size and weight, when the font cannot be opened.
    TTF_Font* font(int pixelSize, bool bold);

private:
    std::filesystem::path file(bool bold);

    bool m_started = false;
    std::filesystem::path m_files[2];
    std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
};

} // namespace engine
