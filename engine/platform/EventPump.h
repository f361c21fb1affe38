// The platform's event queue: everything the player did since the last frame, as the
// engine's own events.
#pragma once

#include "engine/platform/InputEvent.h"

namespace engine::platform {

class EventPump {
public:
    virtual ~EventPump() = default;
    // The next event that arrived; false once none is left.
    virtual bool poll(InputEvent& event) = 0;
};

} // namespace engine::platform
