// The platform's services of one run, one backend each: the desktop's (SDL) for the app, the
// null ones (nothing but what they are given) for tests and tools. The host picks them once,
// at start-up (engine/host/ChooseBackends.h). docs/platform.md says what each interface asks
// of a platform.
#pragma once

#include "engine/platform/AudioDeviceChoice.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/SystemInfo.h"

#include <memory>

namespace engine::platform {

struct Backends {
    std::unique_ptr<EventPump> events;
    std::unique_ptr<SystemInfo> system;
    std::unique_ptr<DataFolder> data;
    std::unique_ptr<AudioDeviceChoice> audio;
};

} // namespace engine::platform
