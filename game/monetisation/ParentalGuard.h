// A button whose action is meant for grown-ups: a tap opens the parental gate, and only the
// gate's right answer shows `panel` and raises `onUnlock`. A gate closed or answered wrong
// leaves both untouched. `onAsk` and `onDismiss` bracket the question for whatever the action
// is about, so it can hold still while a parent answers (the cross-promotion panel must not
// rotate to another app between the tap and the answer).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class ParentalControl;

class ParentalGuard : public engine::Behaviour {
public:
    engine::Ref<ParentalControl> gate;
    // Shown when the gate unlocks; none shows nothing.
    engine::Ref<engine::GameObject> panel;
    engine::EventList onUnlock;
    // Raised when the gate opens for this guard, and when it closes again unanswered.
    engine::EventList onAsk;
    engine::EventList onDismiss;

    // Opens the gate with a new question, this guard's action waiting on its answer.
    void ask();

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void start() override;

private:
    void unlocked();
};

} // namespace game
