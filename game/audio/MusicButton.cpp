#include "game/audio/MusicButton.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "game/audio/MusicManager.h"

namespace game {

void MusicButton::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("onSprite", onSprite);
    fields("offSprite", offSprite);
}

void MusicButton::visitOperations(engine::OperationVisitor& ops) {
    ops("toggle", [this] { toggle(); });
}

void MusicButton::start() {
    show();
}

void MusicButton::toggle() {
    if (!MusicManager::instance) {
        engine::Log::warning("MusicButton on '{}': there is no MusicManager", gameObject().path());
        return;
    }
    MusicManager::instance->enabled(!MusicManager::instance->isEnabled());
    show();
}

void MusicButton::show() {
    const bool on = MusicManager::instance && MusicManager::instance->isEnabled();
    if (auto* image = gameObject().getComponent<engine::ui::Image>()) {
        image->sprite = on ? onSprite : offSprite;
    }
}

} // namespace game
