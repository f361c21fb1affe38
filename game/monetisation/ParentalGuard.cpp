/*
 * Puts a ParentalControl between a button's tap and its action. ask hands the gate two listeners,
 * raises onAsk and opens the gate; the answer comes back later through unlocked or onDismiss. An
 * unlock does not raise onDismiss, so whatever onAsk paused has to be resumed from onUnlock as
 * well.
 */
#include "game/monetisation/ParentalGuard.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/monetisation/ParentalControl.h"

namespace game {

void ParentalGuard::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("gate", gate);
    fields("panel", panel);
    fields("onUnlock", onUnlock);
    fields("onAsk", onAsk);
    fields("onDismiss", onDismiss);
}

void ParentalGuard::visitOperations(engine::OperationVisitor& ops) {
    ops("ask", [this] { ask(); });
}

void ParentalGuard::start() {
    auto* button = gameObject().getComponent<engine::ui::Button>();
    if (button == nullptr) {
        button = &gameObject().addComponent<engine::ui::Button>();
    }
    // Holds a Ref and tests it, as the button may outlive this component.
    button->onClick.addListener([self = engine::Ref<ParentalGuard>(this)] {
        if (self) {
            self->ask();
        }
    });
}

// The gate keeps one unlock and one close listener: the guard asking last is the one it
// answers.
void ParentalGuard::ask() {
    ParentalControl* control = gate.get();
    if (control == nullptr) {
        engine::Log::error("ParentalGuard on '{}': there is no gate to ask", gameObject().path());
        return;
    }
    const engine::Ref<ParentalGuard> self(this);
    control->addCompleteCallback([self] {
        if (self) {
            self->unlocked();
        }
    });
    control->addCloseCallback([self] {
        if (self) {
            self->onDismiss.invoke();
        }
    });
    // Raised before the gate opens, so listeners are already holding still when the question
    // appears.
    onAsk.invoke();
    control->openUnlockPanel();
}

void ParentalGuard::unlocked() {
    // Shown before onUnlock is raised, so its listeners find the panel active.
    if (panel) {
        panel->setActive(true);
    }
    onUnlock.invoke();
}

} // namespace game
