/*
 * Forwards each onEnable() call to the onEnabled list, which visitFields() exposes under that
 * name.
 */
#include "game/common/OnEnableEvent.h"

#include "engine/core/FieldRef.h"

namespace game {

void OnEnableEvent::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("onEnabled", onEnabled);
}

void OnEnableEvent::onEnable() {
    onEnabled.invoke();
}

} // namespace game
