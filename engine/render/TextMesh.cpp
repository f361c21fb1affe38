/*
 * Draws a whole text as one textured quad, sized from the rasteriser's picture and placed by the
 * anchor. The character size and anchor affect only the quad, so changing them does not rasterise
 * again.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/FieldRef.h"
#include "engine/render/Sprite.h"

namespace engine {

void TextMesh::visitFields(FieldVisitor& fields) {
    Drawable::visitFields(fields);
    fields("text", text);
    fields("fontSize", fontSize);
    fields("characterSize", characterSize);
    fields("bold", bold);
    fields("color", color);
    fields("anchor", anchor);
    fields("alignment", alignment);
}

bool TextMesh::quad(Quad& out) {
    const Texture* glyphs = m_rasteriser.picture({text, fontSize, bold, 0, alignment}, *this);
    if (glyphs == nullptr) {
        return false;
    }
    const Vec2 size = Vec2(float(glyphs->width()), float(glyphs->height())) * characterSize /
                      Sprite::kDefaultPixelsPerUnit;
    // The anchor as a pivot: 0..1 across the text from its lower-left corner.
    const Vec2 pivot{horizontalFraction(anchor), 1 - verticalFraction(anchor)};
    out.texture = glyphs;
    // UpperLeft gives pivot {0, 1}, so the quad spans y from -size.y to 0 and the text hangs below
    // its object.
    out.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    out.uvTopLeft = {0, 0};
    out.uvBottomRight = {1, 1};
    out.color = color;
    return true;
}

} // namespace engine
