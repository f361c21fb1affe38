// The parental gate: a modal panel that stands between a child and an action meant for
// adults. It asks for three numbers, written out as words in the current language, to be
// typed on its keypad in the order shown. Three right keys in a row unlock it; three wrong
// keys close it. The same keypad recognises hidden sequences of 7 keys typed right after
// the gate opens (SecretAction).
//
// The keypad's keys, the control that opens the gate and the one that closes it are bound in
// the scene; a key's number is the position of its word in the "numbers" string group.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/monetisation/SecretAction.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
namespace ui {
class Text;
}
} // namespace engine

namespace game {

class ParentalControl : public engine::Behaviour {
public:
    using ParentalControlCallback = std::function<void()>;

    static constexpr std::string_view NUMBERS_GROUP = "numbers";
    // A question number not answered yet, and one answered right.
    static constexpr std::string_view COLOR_WAITING = "#FFFFFF";
    static constexpr std::string_view COLOR_RIGHT = "#FFD83A";
    static constexpr short QUESTION_LENGTH = 3;
    static constexpr short ATTEMPTS = 3;

    ParentalControlCallback onUnlockControlCallback;
    ParentalControlCallback onCloseControlCallback;
    // Every key pressed since the gate opened, each as key + 1.
    std::vector<int> pass;
    std::vector<SecretAction> secretActions;
    // The numbers 0 … 8, shuffled at each opening; the first three are the question.
    std::vector<int> passBlockPanel;
    // How many question numbers have been typed right in a row.
    short indexNumberPass = 0;
    // Wrong keys still allowed.
    short blockPanelAttemps = ATTEMPTS;
    // Scene: entries 0, 1, 2 show the question's numbers; every entry is whitened again.
    std::vector<engine::Ref<engine::ui::Text>> modalLockPassTexts;
    // The key sound: the audio source on the gate's own object.
    engine::Ref<engine::AudioSource> audioSource;
    bool modalIsOpen = false;
    // The keys typed since opening may still be the start of a registered secret sequence.
    bool waitToSecretKey = false;

    ParentalControl();

    // Shows the gate with a new question, three attempts and secret sequences armed.
    void openUnlockPanel();
    // One key of the keypad; a number outside 0 … 8 is simply wrong.
    void pressKeyUnlockPanel(int key);
    // Calls the close listener and ends the open state; the panel stays shown, for its
    // caller to hide.
    void closeUnlockPanel();
    // The words of numbers[0], numbers[1] and numbers[2] in the question's text fields.
    void updateQuestionBlockModal(const std::vector<int>& numbers);
    // 0 whitens every text field; n ≥ 1 turns the n-th question number yellow.
    void showSuccessPassBlockModal(short index);
    void addCompleteCallback(ParentalControlCallback callback);
    void addCloseCallback(ParentalControlCallback callback);
    void addSecretAction(SecretAction action);
    bool isOpen() const { return modalIsOpen; }

    void visitFields(engine::FieldVisitor& fields) override;
    void visitLiveState(engine::LiveStateVisitor& live) const override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void awake() override;

private:
    void followSecretActions();
    void answer(int key);
    void unlock();
    void closeOnLastAttempt();
    void hidePanel();
    void playKeySound();
    engine::ui::Text* questionText(int index) const;
};

} // namespace game
