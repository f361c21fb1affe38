/*
 * Wires a button on its own object to a handler that activates the panel and plays the sound. The
 * start hook prepares the button and the audio source, and the same handler can be run by name as
 * an operation.
 */
#include "game/flow/OpenPanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/ui/Button.h"
#include "game/flow/QuietSource.h"

namespace game {

void OpenPanel::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("panel", panel);
    fields("sound", sound);
}

void OpenPanel::visitOperations(engine::OperationVisitor& ops) {
    ops("ShowPanel", [this] { ShowPanel(); });
}

void OpenPanel::start() {
    m_button = gameObject().getComponent<engine::ui::Button>();
    // An object without a Button gets one, so the listener below has something to attach to.
    if (!m_button) {
        m_button = &gameObject().addComponent<engine::ui::Button>();
    }
    if (sound) {
        m_audio = &addQuietSource(gameObject(), sound);
    }
    // The button may outlive this component, so the listener checks its Ref before calling.
    m_button->onClick.addListener([self = engine::Ref<OpenPanel>(this)] {
        if (self) {
            self->ShowPanel();
        }
    });
}

void OpenPanel::ShowPanel() {
    // Panel and sound are independent: with either one unset, the other still works.
    if (panel) {
        panel->setActive(true);
    }
    if (m_audio) {
        m_audio->play();
    }
}

} // namespace game
