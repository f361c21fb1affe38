/*
 * Inverts the state of the shared MusicManager, which holds the on or off setting; the button
 * keeps no copy.
 */
#include "game/audio/MusicButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/log/Log.h"
#include "game/audio/MusicManager.h"

namespace game {

void MusicButton::visitOperations(engine::OperationVisitor& ops) {
    ops("toggle", [this] { toggle(); });
}

void MusicButton::toggle() {
    if (!MusicManager::instance) {
        engine::Log::warning("MusicButton on '{}': there is no MusicManager", gameObject().path());
        return;
    }
    MusicManager::instance->enabled(!MusicManager::instance->isEnabled());
    // Comes after the change, as isOn() asks the manager afresh. Without a manager isOn() is
    // false.
    show();
}

bool MusicButton::isOn() const {
    return MusicManager::instance && MusicManager::instance->isEnabled();
}

} // namespace game
