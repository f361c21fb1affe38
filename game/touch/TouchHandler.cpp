/*
 * Creates the shared dispatcher on its own scene object when first asked for, and exposes the
 * finger filter as a scene field.
 */
#include "game/touch/TouchHandler.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

namespace game {

void TouchHandler::Init() {
    // Makes repeated calls harmless, so each user can call Init before touching instance.
    if (instance) {
        return;
    }
    engine::GameObject& object = engine::Engine::world().createObject("[TouchHandler]");
    instance = engine::Ref<TouchHandler>(object.addComponent<TouchHandler>());
}

void TouchHandler::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("multitouch", multitouch);
}

} // namespace game
