// A button whose action is meant for grown-ups: a tap opens the parental gate, and only the
// gate's right answer shows `panel` and raises `onUnlock`. A gate closed or answered wrong
// leaves both untouched.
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
