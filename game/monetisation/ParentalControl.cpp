#include "game/monetisation/ParentalControl.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "game/audio/AutoDestroyAudioObject.h"
#include "game/common/Tools.h"
#include "game/localisation/MultilanguageStrings.h"

#include <string>

namespace game {
namespace {

// Through a copy: a listener may replace itself, which must not destroy it while it runs.
void call(const std::function<void()>& listener) {
    if (listener) {
        std::function<void()> copy = listener;
        copy();
    }
}

} // namespace

ParentalControl::ParentalControl() : passBlockPanel(Tools::GenerateConsecutiveNumbers(0, 9)) {}

void ParentalControl::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("modalLockPassTexts", modalLockPassTexts);
}

void ParentalControl::visitLiveState(engine::LiveStateVisitor& live) const {
    Behaviour::visitLiveState(live);
    live("modalIsOpen", modalIsOpen);
    live("waitToSecretKey", waitToSecretKey);
    live("indexNumberPass", static_cast<int>(indexNumberPass));
    live("blockPanelAttemps", static_cast<int>(blockPanelAttemps));
    live("passBlockPanel", passBlockPanel);
    live("pass", pass);
}

void ParentalControl::visitOperations(engine::OperationVisitor& ops) {
    ops("openUnlockPanel", [this] { openUnlockPanel(); });
    ops("pressKeyUnlockPanel", [this](int key) { pressKeyUnlockPanel(key); });
    ops("closeUnlockPanel", [this] { closeUnlockPanel(); });
}

void ParentalControl::awake() {
    audioSource = gameObject().getComponent<engine::AudioSource>();
    if (!audioSource) {
        engine::Log::warning("ParentalControl on '{}': no audio source, its keys make no sound",
                             gameObject().path());
    }
}

void ParentalControl::openUnlockPanel() {
    gameObject().setActive(true);
    modalIsOpen = true;
    Tools::ShuffleNumbers(passBlockPanel);
    updateQuestionBlockModal(passBlockPanel);
    indexNumberPass = 0;
    blockPanelAttemps = ATTEMPTS;
    showSuccessPassBlockModal(0);
    pass.clear();
    waitToSecretKey = true;
}

// A key on a gate that is not open (a second finger on the keypad in the frame that unlocked
// it, say) is not taken: it would answer a question that is over.
void ParentalControl::pressKeyUnlockPanel(int key) {
    if (!modalIsOpen) {
        engine::Log::warning("ParentalControl on '{}': key {} ignored, the gate is not open",
                             gameObject().path(), key);
        return;
    }
    pass.push_back(key + 1);
    if (waitToSecretKey) {
        followSecretActions();
    }
    answer(key);
    playKeySound();
}

// Once the keys typed stop being the start of every registered sequence, none is looked for
// again until the next opening.
void ParentalControl::followSecretActions() {
    waitToSecretKey = false;
    for (const SecretAction& action : secretActions) {
        if (!action.startsWith(pass)) {
            continue;
        }
        waitToSecretKey = true;
        if (pass.size() == static_cast<std::size_t>(SecretAction::SECRET_CODE_LENGTH)) {
            waitToSecretKey = false;
            call(action.secretActionCallback);
        }
        // The listener may have registered secret actions, moving `action`: look no further.
        return;
    }
}

// A wrong key starts the question again from its first number and uses an attempt; while a
// secret sequence may still be under way, running out of attempts does not close the gate.
void ParentalControl::answer(int key) {
    if (key == passBlockPanel[static_cast<std::size_t>(indexNumberPass)]) {
        ++indexNumberPass;
        showSuccessPassBlockModal(indexNumberPass);
        if (indexNumberPass == QUESTION_LENGTH) {
            unlock();
        }
        return;
    }
    indexNumberPass = 0;
    showSuccessPassBlockModal(0);
    --blockPanelAttemps;
    if (blockPanelAttemps <= 0 && !waitToSecretKey) {
        closeOnLastAttempt();
    }
}

void ParentalControl::unlock() {
    call(onUnlockControlCallback);
    hidePanel();
    modalIsOpen = false;
    waitToSecretKey = false;
}

void ParentalControl::closeOnLastAttempt() {
    hidePanel();
    call(onCloseControlCallback);
    modalIsOpen = false;
}

void ParentalControl::closeUnlockPanel() {
    call(onCloseControlCallback);
    modalIsOpen = false;
}

void ParentalControl::hidePanel() {
    gameObject().setActive(false);
}

// The key that unlocks or closes the gate has just hidden the gate's object, whose source
// can no longer play: that key sounds from an object of its own, which outlives the gate.
void ParentalControl::playKeySound() {
    engine::AudioSource* source = audioSource.get();
    if (source == nullptr) {
        return;
    }
    if (source->isActiveAndEnabled()) {
        source->play();
        return;
    }
    auto& player = world().createObject("key-sound").addComponent<AutoDestroyAudioObject>();
    player.setAudioSource(source->clip);
    player.Play();
}

void ParentalControl::updateQuestionBlockModal(const std::vector<int>& numbers) {
    MultilanguageStrings* strings = MultilanguageStrings::instance.get();
    if (strings == nullptr) {
        engine::Log::error("ParentalControl on '{}': there is no string table to word its question",
                           gameObject().path());
        return;
    }
    for (int i = 0; i < QUESTION_LENGTH && i < static_cast<int>(numbers.size()); ++i) {
        engine::ui::Text* text = questionText(i);
        const std::optional<std::string_view> word =
            strings->getText(NUMBERS_GROUP, numbers[static_cast<std::size_t>(i)]);
        if (text != nullptr && word) {
            text->text = std::string(*word) + (i < QUESTION_LENGTH - 1 ? "," : "");
        }
    }
}

void ParentalControl::showSuccessPassBlockModal(short index) {
    if (index == 0) {
        const engine::Color waiting = Tools::hexToColor(std::string(COLOR_WAITING));
        for (const engine::Ref<engine::ui::Text>& text : modalLockPassTexts) {
            if (text) {
                text->color = waiting;
            }
        }
        return;
    }
    if (engine::ui::Text* text = questionText(index - 1)) {
        text->color = Tools::hexToColor(std::string(COLOR_RIGHT));
    }
}

engine::ui::Text* ParentalControl::questionText(int index) const {
    engine::ui::Text* text = index >= 0 && index < static_cast<int>(modalLockPassTexts.size())
                                 ? modalLockPassTexts[static_cast<std::size_t>(index)].get()
                                 : nullptr;
    if (text == nullptr) {
        engine::Log::error("ParentalControl on '{}': no text field {} for the question",
                           gameObject().path(), index);
    }
    return text;
}

void ParentalControl::addCompleteCallback(ParentalControlCallback callback) {
    onUnlockControlCallback = std::move(callback);
}

void ParentalControl::addCloseCallback(ParentalControlCallback callback) {
    onCloseControlCallback = std::move(callback);
}

void ParentalControl::addSecretAction(SecretAction action) {
    secretActions.push_back(std::move(action));
}

} // namespace game
