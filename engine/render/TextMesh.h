// Text drawn in the world: DejaVu Sans rasterised at `fontSize` pixels and shown at 100 of
// those pixels per world unit, times `characterSize`; lines break at "\n". The glyphs are
// rasterised white and tinted when drawn, so a colour change costs nothing; a change of
// text, size, weight or alignment rasterises again at the next draw.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

enum class TextAlignment { Left, Center, Right };

template <> struct EnumInfo<TextAlignment> {
    static constexpr EnumMember members[] = {{"Left", 0}, {"Center", 1}, {"Right", 2}};
};

class TextMesh : public Drawable {
public:
    std::string text;
    int fontSize = 64;
    float characterSize = 1;
    bool bold = false;
    Color color;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;

    void visitFields(FieldVisitor& fields) override;
    bool quad(Quad& out) override;

private:
    struct Look {
        std::string text;
        int fontSize = 0;
        bool bold = false;
        TextAlignment alignment = TextAlignment::Center;
        friend bool operator==(const Look&, const Look&) = default;
    };
    void rasterise();

    std::shared_ptr<Texture> m_glyphs;
    Look m_rasterised;
    bool m_everRasterised = false;
};

} // namespace engine
