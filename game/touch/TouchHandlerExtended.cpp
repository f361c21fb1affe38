/*
 * Keeps a single dispatcher across scenes and ties receivers to its events. Init only creates the
 * object; awake decides whether a component becomes the instance or goes away, so dispatchers
 * placed in a scene and those made on demand pass the same test.
 */
#include "game/touch/TouchHandlerExtended.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"

namespace game {

void TouchHandlerExtended::Init() {
    if (instance) {
        return;
    }
    // The new component claims the instance as it wakes.
    engine::Engine::world().createObject("[TouchHandler]").addComponent<TouchHandlerExtended>();
}

void TouchHandlerExtended::awake() {
    world().dontDestroyOnLoad(gameObject());
    if (instance && instance.get() != this) {
        // Destroys the whole scene object, its other components included, so nothing that must
        // last should share an object with a dispatcher.
        world().destroy(gameObject());
        return;
    }
    instance = engine::Ref<TouchHandlerExtended>(this);
}

void TouchHandlerExtended::setTouchHandlerInterface(TouchHandlerInterface& receiver) {
    touchBegan.add(&receiver, &TouchHandlerInterface::onTouchBegan);
    touchStationary.add(&receiver, &TouchHandlerInterface::ontouchStationary);
    touchMoved.add(&receiver, &TouchHandlerInterface::onTouchMoved);
    touchEnded.add(&receiver, &TouchHandlerInterface::onTouchEnded);
    touchPressed.add(&receiver, &TouchHandlerInterface::onTouchPressed);
}

// These five pairs must mirror the ones in setTouchHandlerInterface; an event missing here would
// keep its subscription after the receiver has unregistered.
void TouchHandlerExtended::removeTouchHandlerInterface(TouchHandlerInterface& receiver) {
    touchBegan.remove(&receiver, &TouchHandlerInterface::onTouchBegan);
    touchStationary.remove(&receiver, &TouchHandlerInterface::ontouchStationary);
    touchMoved.remove(&receiver, &TouchHandlerInterface::onTouchMoved);
    touchEnded.remove(&receiver, &TouchHandlerInterface::onTouchEnded);
    touchPressed.remove(&receiver, &TouchHandlerInterface::onTouchPressed);
}

} // namespace game
