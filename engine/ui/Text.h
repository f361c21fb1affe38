// Text inside a canvas: DejaVu Sans at `fontSize` canvas units, broken into lines at "\n" and
// wherever a line would run past the element's width, and placed inside the element's
// rectangle by `alignment`. A change of text, size, weight, width or alignment rasterises again
// at the next draw; a change of colour does not.
#pragma once

#include "engine/render/TextAnchor.h"
#include "engine/render/TextRasteriser.h"
#include "engine/ui/Graphic.h"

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
    mutable TextRasteriser m_rasteriser;
};

} // namespace engine::ui
