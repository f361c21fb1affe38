// The OpenAL device and context of a run: either the sound device, which mixes on its own
// thread, or OpenAL Soft's loopback device, which mixes only when the engine asks it to.
#pragma once

#include "engine/audio/AudioOptions.h"
#include "engine/audio/LoopbackExtension.h"

#include <memory>
#include <span>

namespace engine {

class AudioDevice {
public:
    // The sound device when asked for and there is one, else the loopback device, whose
    // context is made current. Null, having logged why, when neither opens.
    static std::unique_ptr<AudioDevice> open(AudioOptions::Output output, int frequency);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool isLoopback() const { return m_render != nullptr; }
    // Loopback only: mixes interleaved stereo frames, as many as fit.
    void render(std::span<float> interleaved);

private:
    AudioDevice(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render);
    static std::unique_ptr<AudioDevice> openSoundDevice();
    static std::unique_ptr<AudioDevice> openLoopback(int frequency);

    ALCdevice* m_device;
    ALCcontext* m_context;
    LPALCRENDERSAMPLESSOFT m_render;
};

} // namespace engine
