#include "game/flow/FadeTransition.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

namespace game {

void FadeTransition::visitFields(engine::FieldVisitor& fields) {
    FadeOverlay::visitFields(fields);
    fields("isLocal", isLocal);
}

void FadeTransition::visitLiveState(engine::LiveStateVisitor& live) const {
    FadeOverlay::visitLiveState(live);
    live("isActive", m_isActive);
    live("isComplete", m_isComplete);
}

void FadeTransition::visitOperations(engine::OperationVisitor& ops) {
    ops("BeginFade", [this] { BeginFade(); });
    ops("forceFadeIn", [this] { forceFadeIn(); });
}

void FadeTransition::awake() {
    engine::Engine::scenes().sceneLoaded.add(this, &FadeTransition::sceneLoaded);
}

void FadeTransition::onDestroy() {
    // The scene list goes before the objects when the engine shuts down.
    if (auto* scenes = engine::Service<engine::SceneManager>::find()) {
        scenes->sceneLoaded.remove(this, &FadeTransition::sceneLoaded);
    }
}

void FadeTransition::start() {
    // A copy made of a hidden template is first woken by its BeginFade: that fade goes on.
    if (!m_isActive) {
        gameObject().setActive(false);
    }
}

bool FadeTransition::BeginFade() {
    if (m_isActive) {
        return false;
    }
    gameObject().setActive(true);
    m_alpha = 0.01f;
    m_isActive = true;
    if (isLocal) {
        m_fadeDir = 1;
        m_isComplete = false;
    }
    return true;
}

void FadeTransition::forceFadeIn() {
    if (isLocal) {
        m_fadeDir = -1;
    }
}

void FadeTransition::update() {
    if (m_alpha == 1 && !m_isComplete) {
        if (!isLocal) {
            world().dontDestroyOnLoad(gameObject());
        }
        if (fadeOutCallback) {
            fadeOutCallback();
        }
        m_isComplete = true;
    }
    if (m_alpha == 0 && m_isActive) {
        if (!isLocal) {
            world().destroy(gameObject());
            return;
        }
        m_isActive = false;
        gameObject().setActive(false);
        if (fadeCompleteCallback) {
            fadeCompleteCallback();
        }
    }
}

void FadeTransition::sceneLoaded(const engine::SceneInfo&) {
    // Only a fade under way turns back: one still waiting for its BeginFade (the template a
    // scene holds for its ChangeScene copies) would otherwise begin its fade uncovering.
    if (!isLocal && m_isActive) {
        m_fadeDir = -1;
    }
}

} // namespace game
