// The browser plays on its sound device (Emscripten's OpenAL over Web Audio) in every run:
// its OpenAL has no device that mixes only in step with the frames.
#pragma once

#include "engine/platform/AudioDeviceChoice.h"

namespace engine::platform {

class WebAudioDeviceChoice final : public AudioDeviceChoice {
public:
    bool playsOnDevice() const override { return true; }
};

} // namespace engine::platform
