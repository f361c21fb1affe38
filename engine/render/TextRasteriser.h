// Text as a picture to draw: DejaVu Sans through SDL2_ttf, its lines broken at "\n" and, given
// a width, wherever a line would run past it. The glyphs are white so that a tint colours them
// when drawn, and a colour change costs nothing. World text and the UI's text keep one each;
// it rasterises again only when what it is asked to draw has changed.
#pragma once

#include "engine/core/FieldRef.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

class Component;

// How the lines of a text line up with one another.
enum class TextAlignment { Left, Center, Right };

template <> struct EnumInfo<TextAlignment> {
    static constexpr EnumMember members[] = {{"Left", 0}, {"Center", 1}, {"Right", 2}};
};

struct TextLook {
    std::string text;
    int fontSize = 0; // pixels, held within 1..512
    bool bold = false;
    int wrapWidth = 0; // pixels; 0 breaks lines at "\n" only
    TextAlignment alignment = TextAlignment::Center;
    friend bool operator==(const TextLook&, const TextLook&) = default;
};

class TextRasteriser {
public:
    // The picture of `look`; none for empty text, or when it cannot be drawn, which is logged
    // once under the name of `owner`, the component that shows the text.
    const Texture* picture(TextLook look, const Component& owner);

private:
    void rasterise(const Component& owner);

    TextLook m_look;
    bool m_everRasterised = false;
    std::shared_ptr<Texture> m_picture;
};

} // namespace engine
