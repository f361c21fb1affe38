// A hidden sequence of 7 keys on a parental gate's keypad, written as the keypad shows them:
// typed right after the gate opens, it shows `surprise` and raises `onTyped`. It joins the
// gate's secret actions when it wakes.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "game/monetisation/SecretAction.h"

#include <array>

namespace engine {
class GameObject;
}

namespace game {

class ParentalControl;

class SecretSequence : public engine::Behaviour {
public:
    engine::Ref<ParentalControl> gate;
    std::array<int, SecretAction::SECRET_CODE_LENGTH> keys{};
    // Shown when the keys are typed; none shows nothing.
    engine::Ref<engine::GameObject> surprise;
    engine::EventList onTyped;

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void awake() override;

private:
    void typed();
};

} // namespace game
