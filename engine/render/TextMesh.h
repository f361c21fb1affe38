// Text drawn in the world: DejaVu Sans rasterised at `fontSize` pixels and shown at 100 of
// those pixels per world unit, times `characterSize`; lines break at "\n". A change of text,
// size, weight or alignment rasterises again at the next draw; a change of colour does not.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextRasteriser.h"

#include <string>

namespace engine {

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
    TextRasteriser m_rasteriser;
};

} // namespace engine
