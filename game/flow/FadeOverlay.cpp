/*
 * Moves the opacity and draws the texture in the same GUI pass, while the derived fades read
 * m_alpha and steer through m_fadeDir.
 */
#include "game/flow/FadeOverlay.h"

#include "engine/core/FieldRef.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Gui.h"

#include <algorithm>

namespace game {

using engine::ui::Gui;

void FadeOverlay::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("fadeOutTexture", fadeOutTexture);
    fields("fadeSpeed", fadeSpeed);
}

void FadeOverlay::visitLiveState(engine::LiveStateVisitor& live) const {
    Behaviour::visitLiveState(live);
    live("alpha", m_alpha);
    live("fadeDir", m_fadeDir);
}

void FadeOverlay::onGUI() {
    m_alpha += fadeSpeed * static_cast<float>(m_fadeDir) * engine::Engine::time().deltaTime();
    // With fadeSpeed 0.8 and a deltaTime of 0.05 a pass moves 0.04, so 0.98 would become 1.02; the
    // clamp makes it exactly 1.
    m_alpha = std::clamp(m_alpha, 0.0f, 1.0f);
    engine::Color tint = Gui::color();
    tint.a = m_alpha;
    Gui::setColor(tint);
    Gui::setDepth(m_drawDepth);
    // Without a texture nothing is drawn, but the opacity has moved, so a fade still reaches its
    // ends.
    if (fadeOutTexture) {
        Gui::drawTexture(engine::Rect{0, 0, static_cast<float>(engine::Screen::width()),
                                      static_cast<float>(engine::Screen::height())},
                         fadeOutTexture.get());
    }
}

} // namespace game
