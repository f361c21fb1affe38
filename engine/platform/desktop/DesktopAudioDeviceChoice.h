// The desktop plays on its sound device (OpenAL Soft's default) unless the run is headless
// or driven, which mixes in step with its frames.
#pragma once

#include "engine/platform/AudioDeviceChoice.h"

namespace engine::platform {

class DesktopAudioDeviceChoice final : public AudioDeviceChoice {
public:
    explicit DesktopAudioDeviceChoice(bool unheard) : m_unheard(unheard) {}
    bool playsOnDevice() const override { return !m_unheard; }

private:
    bool m_unheard;
};

} // namespace engine::platform
