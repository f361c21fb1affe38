#include "engine/ui/Text.h"

#include "engine/base/Service.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <SDL_ttf.h>

namespace engine::ui {
namespace {

constexpr int kMaxFontSize = 512;

int ttfAlignment(int horizontal) {
    return horizontal == 0   ? TTF_WRAPPED_ALIGN_LEFT
           : horizontal == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                             : TTF_WRAPPED_ALIGN_CENTER;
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
    const Look wanted{text, std::clamp(fontSize, 1, kMaxFontSize), bold,
                      std::max(1, static_cast<int>(std::lround(local.width))),
                      static_cast<int>(alignment) % 3};
    if (!m_everRasterised || wanted != m_rasterised) {
        m_rasterised = wanted;
        m_everRasterised = true;
        rasterise(wanted);
    }
    if (!m_glyphs) {
        return;
    }
    // Canvas units to screen pixels, as the element's own rectangle is scaled.
    const float scale = local.width != 0 ? screen.width / local.width : 1.0f;
    const float width = static_cast<float>(m_glyphs->width()) * scale;
    const float height = static_cast<float>(m_glyphs->height()) * scale;
    const float x = screen.x + (screen.width - width) * horizontalFraction(alignment);
    const float y = screen.y + (screen.height - height) * (1 - verticalFraction(alignment));
    out.push_back({m_glyphs.get(), {x, y, width, height}, {0, 0}, {1, 1}, displayedColor()});
}

void Text::rasterise(const Look& look) const {
    m_glyphs.reset();
    if (look.text.empty()) {
        return;
    }
    TTF_Font* font = service<Renderer>().fonts().font(look.fontSize, look.bold);
    if (font == nullptr) {
        return;
    }
    TTF_SetFontWrappedAlign(font, ttfAlignment(look.horizontal));
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
        font, look.text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(look.wrapWidth));
    if (surface == nullptr) {
        Log::error("Text on '{}': '{}' could not be drawn: {}", gameObject().name(), look.text,
                   TTF_GetError());
        return;
    }
    m_glyphs = Texture::fromSurface(surface);
}

} // namespace engine::ui
