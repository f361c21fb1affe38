/*
 * Keeps one picture of a text and renders it anew only when the requested look differs from the
 * last one. The font comes from the Renderer service's library, and the finished surface becomes a
 * Texture.
 */
#include "engine/render/TextRasteriser.h"

#include "engine/base/Service.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <SDL_ttf.h>

namespace engine {
namespace {

// Beyond this a slip in a scene file would ask SDL2_ttf for a picture of many megabytes.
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

const Texture* TextRasteriser::picture(TextLook look, const Component& owner) {
    // Clamped before the comparison, so sizes 600 and 700 both count as 512 and switching between
    // them renders nothing.
    look.fontSize = std::clamp(look.fontSize, 1, kMaxFontSize);
    if (!m_everRasterised || look != m_look) {
        m_look = std::move(look);
        // Set before the attempt: a failure is remembered like a success, and is neither retried
        // nor logged again until the look changes.
        m_everRasterised = true;
        rasterise(owner);
    }
    return m_picture.get();
}

void TextRasteriser::rasterise(const Component& owner) {
    // The old picture goes first, so empty text or a failure shows nothing instead of the previous
    // text.
    m_picture.reset();
    if (m_look.text.empty()) {
        return;
    }
    TTF_Font* font = service<Renderer>().fonts().font(m_look.fontSize, m_look.bold);
    if (font == nullptr) {
        return;
    }
    // The alignment is a setting of the font, not of the call, so it is set before each rendering.
    TTF_SetFontWrappedAlign(font, ttfAlignment(m_look.alignment));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, m_look.text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(m_look.wrapWidth));
    if (surface == nullptr) {
        Log::error("{} on '{}': '{}' could not be drawn: {}", owner.type().name,
                   owner.gameObject().name(), m_look.text, TTF_GetError());
        return;
    }
    m_picture = Texture::fromSurface(surface);
}

} // namespace engine
