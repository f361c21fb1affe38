// Without a platform nothing is heard: the sound is only mixed, in step with the frames.
#pragma once

#include "engine/platform/AudioDeviceChoice.h"

namespace engine::platform {

class NullAudioDeviceChoice final : public AudioDeviceChoice {
public:
    bool playsOnDevice() const override { return false; }
};

} // namespace engine::platform
