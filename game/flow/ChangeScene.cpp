/*
 * Changes to a named scene from a button press or an operation, either directly or after a fade.
 * start() wires this up: with a fade, a press only begins it, and the fade's own callback later
 * calls LoadScene(). Without one, the press calls LoadScene() itself. The sound is played after
 * either has been set going.
 */
#include "game/flow/ChangeScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/flow/FadeTransition.h"
#include "game/flow/QuietSource.h"

namespace game {

void ChangeScene::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("sceneName", sceneName);
    fields("runOnClick", runOnClick);
    fields("hasFadeTransition", hasFadeTransition);
    fields("fade", fade);
    fields("beforeChange", beforeChange);
    fields("sound", sound);
}

void ChangeScene::visitOperations(engine::OperationVisitor& ops) {
    ops("LoadScene", [this] { LoadScene(); });
    ops("load", [this] { load(); });
    ops("loadNamed", [this](const std::string& scene) { load(scene); });
}

void ChangeScene::start() {
    // Must come before bindFade(), which uses the button. When `runOnClick` is set, a button
    // exists from here on, so the listeners are added without a null check.
    m_button = gameObject().getComponent<engine::ui::Button>();
    if (!m_button && runOnClick) {
        m_button = &gameObject().addComponent<engine::ui::Button>();
    }
    // Listeners hold a reference they test on each call, so one that fires after this component is
    // gone does nothing.
    const engine::Ref<ChangeScene> self(this);
    if (hasFadeTransition) {
        bindFade();
    } else if (runOnClick) {
        m_button->onClick.addListener([self] {
            if (self) {
                self->LoadScene();
                self->playSound();
            }
        });
    }
    if (sound) {
        m_audio = &addQuietSource(gameObject(), sound);
    }
}

void ChangeScene::bindFade() {
    if (!fade) {
        engine::Log::error("Add FadeTransition obj, or unselect hasFadeTransition");
        return;
    }
    engine::GameObject& copy = world().instantiate(fade->gameObject(), fade->transform().position(),
                                                   engine::identityRotation());
    // From here on the field means the copy, so load() and the button start the fade that carries
    // the callback below, not the one the scene supplied.
    fade = copy.getComponent<FadeTransition>();
    const engine::Ref<ChangeScene> self(this);
    fade->onFadeOut([self] {
        if (self) {
            self->LoadScene();
        }
    });
    if (runOnClick) {
        m_button->onClick.addListener([self] {
            if (self && self->fade) {
                self->fade->BeginFade();
                self->playSound();
            }
        });
    }
}

void ChangeScene::LoadScene() {
    // Runs before the name is read, so a listener can still change `sceneName` for this load.
    beforeChange.invoke();
    engine::Engine::scenes().loadScene(sceneName);
}

void ChangeScene::load(const std::string& scene) {
    // The name is stored, not just used once: a fade reads it only when it calls LoadScene(), and
    // later loads keep it.
    sceneName = scene;
    load();
}

void ChangeScene::load() {
    if (hasFadeTransition) {
        if (fade) {
            fade->BeginFade();
        }
    } else {
        LoadScene();
    }
    playSound();
}

void ChangeScene::playSound() {
    if (m_audio) {
        m_audio->play();
    }
}

} // namespace game
