/*
 * Draws a text as one quad: the rasteriser supplies a picture of the wrapped lines, which is then
 * scaled like the element and placed in its rectangle by the alignment.
 */
#include "engine/ui/Text.h"

#include "engine/core/FieldRef.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// The lines line up on the side of the rectangle the text sits against.
TextAlignment lineAlignment(TextAnchor anchor) {
    constexpr TextAlignment byColumn[] = {TextAlignment::Left, TextAlignment::Center,
                                          TextAlignment::Right};
    // Relies on the anchors being numbered row by row, three to a row: value 5 gives 5 % 3 = 2,
    // the right column.
    return byColumn[static_cast<int>(anchor) % 3];
}

} // namespace

void Text::visitFields(FieldVisitor& fields) {
    Graphic::visitFields(fields);
    fields("text", text);
    fields("fontSize", fontSize);
    fields("bold", bold);
    fields("alignment", alignment);
}

void Text::draw(UiDrawList& out) const {
    const Rect local = rectTransform().rect();
    const Rect screen = screenRect();
    // Wrapping uses the unscaled width, so screen scale does not alter it; the minimum of 1 covers
    // an empty rectangle.
    const int wrapWidth = std::max(1, static_cast<int>(std::lround(local.width)));
    const Texture* glyphs =
        m_rasteriser.picture({text, fontSize, bold, wrapWidth, lineAlignment(alignment)}, *this);
    if (glyphs == nullptr) {
        return;
    }
    // Canvas units to screen pixels, as the element's own rectangle is scaled.
    const float scale = local.width != 0 ? screen.width / local.width : 1.0f;
    const float width = static_cast<float>(glyphs->width()) * scale;
    const float height = static_cast<float>(glyphs->height()) * scale;
    const float x = screen.x + (screen.width - width) * horizontalFraction(alignment);
    // Screen y runs upwards, hence the 1 minus: a fraction of 0 lines up the top edges, 1 the
    // bottom edges.
    const float y = screen.y + (screen.height - height) * (1 - verticalFraction(alignment));
    out.push_back({glyphs, {x, y, width, height}, {0, 0}, {1, 1}, displayedColor()});
}

} // namespace engine::ui
