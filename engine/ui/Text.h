// Text inside a canvas: DejaVu Sans through SDL2_ttf at `fontSize` canvas units, broken into
// lines at "\n" and wherever a line would run past the element's width, and placed inside the
// element's rectangle by `alignment`. Glyphs are rasterised white and tinted when drawn, so a
// colour change costs nothing; a change of text, size, weight, width or alignment rasterises
// again at the next draw.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/render/TextAnchor.h"

#include <memory>
#include <string>

namespace engine::ui {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 32;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;

    void visitFields(FieldVisitor& fields) override;
    void draw(UiDrawList& out) const override;

private:
    struct Look {
        std::string text;
        int fontSize = 0;
        bool bold = false;
        int wrapWidth = 0;
        int horizontal = 0; // 0 left, 1 centre, 2 right
        friend bool operator==(const Look&, const Look&) = default;
    };
    void rasterise(const Look& look) const;

    mutable Look m_rasterised;
    mutable bool m_everRasterised = false;
    mutable std::shared_ptr<Texture> m_glyphs;
};

} // namespace engine::ui
