// The one touch dispatcher of the whole run for touchable objects: it dispatches every finger,
// survives scene changes, and lets any number of receiver objects register and unregister.
// The first one made claims the instance; any later one removes its own scene object.
#pragma once

#include "game/touch/TouchDispatcher.h"

namespace game {

class TouchHandlerExtended : public TouchDispatcher {
public:
    static inline engine::Ref<TouchHandlerExtended> instance;
    // Makes a dispatcher on demand, for a run whose scenes lack one.
    static void Init();

    // Subscribes the receiver's five callbacks to the five events; twice means called twice.
    void setTouchHandlerInterface(TouchHandlerInterface& receiver);
    // Takes out the receiver's most recent five subscriptions.
    void removeTouchHandlerInterface(TouchHandlerInterface& receiver);

protected:
    void awake() override;
    bool dispatchesFinger(int) const override { return true; }
};

} // namespace game
