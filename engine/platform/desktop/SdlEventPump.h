// The desktop's event pump: SDL's event queue, each event the engine reads turned into the
// engine's own. SDL also makes touches from mouse clicks and clicks from touches; those are
// dropped, since the engine reads the mouse and the fingers themselves.
#pragma once

#include "engine/platform/EventPump.h"

#include <optional>

union SDL_Event;

namespace engine::platform {

// None for an event the engine does not read.
std::optional<InputEvent> fromSdl(const SDL_Event& event);

class SdlEventPump final : public EventPump {
public:
    bool poll(InputEvent& event) override;
};

} // namespace engine::platform
