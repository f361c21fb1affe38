#include "engine/render/TextMesh.h"

#include "engine/base/Service.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kMaxFontSize = 512;

int ttfAlignment(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlignment::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlignment::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

} // namespace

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
    const Look wanted{text, std::clamp(fontSize, 1, kMaxFontSize), bold, alignment};
    if (!m_everRasterised || wanted != m_rasterised) {
        m_rasterised = wanted;
        m_everRasterised = true;
        rasterise();
    }
    if (!m_glyphs) {
        return false;
    }
    const Vec2 size = Vec2(float(m_glyphs->width()), float(m_glyphs->height())) * characterSize /
                      Sprite::kDefaultPixelsPerUnit;
    // The anchor as a pivot: 0..1 across the text from its lower-left corner.
    const Vec2 pivot{horizontalFraction(anchor), 1 - verticalFraction(anchor)};
    out.texture = m_glyphs.get();
    out.local = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    out.uvTopLeft = {0, 0};
    out.uvBottomRight = {1, 1};
    out.color = color;
    return true;
}

void TextMesh::rasterise() {
    m_glyphs.reset();
    if (m_rasterised.text.empty()) {
        return;
    }
    TTF_Font* font = service<Renderer>().fonts().font(m_rasterised.fontSize, m_rasterised.bold);
    if (font == nullptr) {
        return;
    }
    TTF_SetFontWrappedAlign(font, ttfAlignment(m_rasterised.alignment));
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, m_rasterised.text.c_str(), {255, 255, 255, 255}, 0);
    if (surface == nullptr) {
        Log::error("TextMesh on '{}': '{}' could not be drawn: {}", gameObject().name(),
                   m_rasterised.text, TTF_GetError());
        return;
    }
    m_glyphs = Texture::fromSurface(surface);
}

} // namespace engine
