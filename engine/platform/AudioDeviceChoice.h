// Whether a run plays its sound on the platform's sound device or only mixes it in step with
// the frames, as a run that nobody hears (headless, driven, tests) does.
#pragma once

namespace engine::platform {

class AudioDeviceChoice {
public:
    virtual ~AudioDeviceChoice() = default;
    // False: the sound is only mixed in step with the frames.
    virtual bool playsOnDevice() const = 0;
};

} // namespace engine::platform
