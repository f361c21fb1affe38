/*
 * Ties a touchable object's life to the dispatcher and keeps the list of claimed fingers. start
 * registers the object for touch calls, so an override has to call it, and onDestroy undoes both
 * the registration and any claim.
 */
#include "game/touch/TouchHandlerInterface.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "game/touch/PointerOverUI.h"
#include "game/touch/TouchHandlerExtended.h"

#include <algorithm>

namespace game {

void TouchHandlerInterface::start() {
    if (!TouchHandlerExtended::instance) {
        engine::Log::error("'{}' is touchable, but no scene so far carries a "
                           "TouchHandlerExtended: one is made for it",
                           gameObject().name());
        TouchHandlerExtended::Init();
    }
    // Remembered so that onDestroy unregisters from the dispatcher used here, whatever instance
    // refers to by then. This relies on Init having set instance by the time it returns.
    m_dispatcher = TouchHandlerExtended::instance;
    m_dispatcher->setTouchHandlerInterface(*this);
}

void TouchHandlerInterface::onDestroy() {
    if (TouchHandlerExtended* dispatcher = m_dispatcher.get()) {
        dispatcher->removeTouchHandlerInterface(*this);
    }
    // A finger still holding a destroyed object would otherwise stay claimed; an id that is not
    // listed is ignored.
    release(actualTouchFingerId);
}

bool TouchHandlerInterface::isPointerOverUIObject() {
    return isPointerOverUI();
}

bool TouchHandlerInterface::isClaimed(int fingerId) {
    return std::find(fingerIds.begin(), fingerIds.end(), fingerId) != fingerIds.end();
}

void TouchHandlerInterface::release(int fingerId) {
    const auto claimed = std::find(fingerIds.begin(), fingerIds.end(), fingerId);
    if (claimed != fingerIds.end()) {
        fingerIds.erase(claimed);
    }
}

} // namespace game
