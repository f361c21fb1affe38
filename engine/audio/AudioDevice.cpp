/*
 * Opens an OpenAL device and makes a context on it current, trying the default sound device first
 * when asked and otherwise using a loopback device that renders on demand. Each step of an opening
 * undoes the earlier ones when it fails, so an AudioDevice object exists only with both a device
 * and a current context to own. The render function doubles as the mark of a loopback device: it
 * is null for a sound device, so render() may be called only when isLoopback() holds.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

// Extension entry points are looked up rather than linked, as on platforms whose OpenAL
// library does not export them.
template <class Function> Function entryPoint(const char* name) {
    // The cast takes the caller's word for the signature, so Function must be the exact pointer
    // type of the entry point named.
    return reinterpret_cast<Function>(alcGetProcAddress(nullptr, name));
}

// On failure no context is left behind, but the device stays open and is the caller's to close.
ALCcontext* makeCurrentContext(ALCdevice* device, const ALCint* attributes) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context != nullptr && alcMakeContextCurrent(context) == ALC_FALSE) {
        alcDestroyContext(context);
        return nullptr;
    }
    return context;
}

} // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(AudioOptions::Output output, int frequency) {
    if (output == AudioOptions::Output::Device) {
        if (std::unique_ptr<AudioDevice> device = openSoundDevice()) {
            return device;
        }
        Log::info("Audio: no sound device; the engine mixes the sound in step with the frames");
    }
    return openLoopback(frequency);
}

AudioDevice::AudioDevice(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render)
    : m_device(device), m_context(context), m_render(render) {}

AudioDevice::~AudioDevice() {
    // A context must not be current when it is destroyed, and a device closes only once its
    // contexts are gone, so these three calls keep this order.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

void AudioDevice::render(std::span<float> interleaved) {
    // OpenAL counts in frames, here two floats each: a span of 1470 floats asks for 735 frames. An
    // odd float at the end is left unwritten.
    m_render(m_device, interleaved.data(), ALCsizei(interleaved.size() / 2));
}

std::unique_ptr<AudioDevice> AudioDevice::openSoundDevice() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        return nullptr;
    }
    ALCcontext* context = makeCurrentContext(device, nullptr);
    if (context == nullptr) {
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(new AudioDevice(device, context, nullptr));
}

std::unique_ptr<AudioDevice> AudioDevice::openLoopback(int frequency) {
    // This check comes before the lookups below, whose results are called without a test for null.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        Log::error("Audio: this OpenAL has no loopback device; the run is silent");
        return nullptr;
    }
    const auto openDevice = entryPoint<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
    const auto render = entryPoint<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
    ALCdevice* device = openDevice(nullptr);
    if (device == nullptr) {
        Log::error("Audio: the loopback device did not open; the run is silent");
        return nullptr;
    }
    // No head-related filtering: the mix must not depend on the listener's configuration.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    // render() relies on the stereo float format asked for here when it halves the span's size and
    // hands over a float buffer.
    ALCcontext* context = makeCurrentContext(device, attributes);
    if (context == nullptr) {
        Log::error("Audio: the loopback device refused {} Hz stereo float output; the run is "
                   "silent",
                   frequency);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(new AudioDevice(device, context, render));
}

} // namespace engine
