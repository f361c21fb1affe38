/*
 * Turns the keys set in the fields into a SecretAction and hands it to the gate on waking. The
 * action's callback leads to typed(), which shows the surprise before raising onTyped.
 */
#include "game/monetisation/SecretSequence.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/monetisation/ParentalControl.h"

namespace game {

void SecretSequence::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("gate", gate);
    fields("keys", keys);
    fields("surprise", surprise);
    fields("onTyped", onTyped);
}

void SecretSequence::awake() {
    ParentalControl* control = gate.get();
    if (control == nullptr) {
        engine::Log::error("SecretSequence on '{}': there is no gate to listen to",
                           gameObject().path());
        return;
    }
    SecretAction action;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Keys 0, 4 and 9 are stored as 1, 5 and 10, to match what the gate records.
        action.secretCode[i] = keys[i] + 1;
    }
    // The action can outlive this component, so it holds a Ref and does nothing once that is
    // empty.
    action.secretActionCallback = [self = engine::Ref<SecretSequence>(this)] {
        if (self) {
            self->typed();
        }
    };
    control->addSecretAction(std::move(action));
}

void SecretSequence::typed() {
    if (surprise) {
        surprise->setActive(true);
    }
    onTyped.invoke();
}

} // namespace game
