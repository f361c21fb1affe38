/*
 * Runs one fade out and back as a small state machine: BeginFade arms it, the base class's GUI
 * pass moves the opacity, and update acts at the two ends. At 1 it calls the cover handler and
 * reverses; at 0 it hides the object and calls the completion handler. While m_isActive is set,
 * another BeginFade is refused.
 */
#include "game/flow/FadeLocalTransition.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"

namespace game {

void FadeLocalTransition::visitLiveState(engine::LiveStateVisitor& live) const {
    FadeOverlay::visitLiveState(live);
    live("isActive", m_isActive);
    live("isFullFade", m_isFullFade);
    live("isFadeComplete", m_isFadeComplete);
}

void FadeLocalTransition::visitOperations(engine::OperationVisitor& ops) {
    ops("BeginFade", [this] { BeginFade(); });
    ops("forceFadeIn", [this] { forceFadeIn(); });
}

void FadeLocalTransition::start() {
    // A fade begun before its first frame goes on.
    if (m_isActive) {
        return;
    }
    gameObject().setActive(false);
    m_isFadeComplete = true;
    m_isActive = false;
}

bool FadeLocalTransition::BeginFade() {
    if (m_isActive) {
        return false;
    }
    gameObject().setActive(true);
    // Above 0, or update would take the new fade for a finished one.
    m_alpha = 0.1f;
    m_isActive = true;
    m_isFullFade = false;
    m_fadeDir = 1;
    m_isFadeComplete = false;
    return true;
}

void FadeLocalTransition::forceFadeIn() {
    m_fadeDir = -1;
}

void FadeLocalTransition::update() {
    if (m_alpha == 1 && !m_isFullFade) {
        if (fadeOutCallback) {
            fadeOutCallback();
        }
        m_fadeDir = -1;
        m_isFullFade = true;
    }
    if (m_alpha == 0 && m_isActive) {
        m_isActive = false;
        gameObject().setActive(false);
        m_isFadeComplete = true;
        // The fade is already inactive here, so this handler may begin the next one.
        if (fadeCompleteCallback) {
            fadeCompleteCallback();
        }
    }
}

} // namespace game
