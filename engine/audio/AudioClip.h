// A sound decoded from a WAV or Ogg Vorbis resource into 16-bit samples, shared by every source
// that plays it. The audio system uploads it to the mixer at its first use, and from then on
// the mixer's copy is the only one.
#pragma once

#include "engine/resources/Asset.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

class AudioClip : public Asset {
public:
    // Null, having logged why with the path, when the resource is missing, cannot be decoded
    // or has other than one or two channels.
    static std::shared_ptr<AudioClip> loadAsset(Resources& resources, std::string_view path);

    // The last part of the resource path, as sound records and the automation driver name it.
    const std::string& name() const { return m_name; }
    float length() const { return float(double(samples()) / m_frequency); }
    int channels() const { return m_channels; }
    int frequency() const { return m_frequency; }
    // Sample frames, each holding one sample per channel.
    std::size_t samples() const { return m_frames; }
    // Interleaved by channel; empty once the mixer holds them.
    std::span<const std::int16_t> data() const { return m_data; }
    // Frees the samples once the mixer has its copy, so that a sound is held once. They go to
    // one mixer only: an engine's audio lives as long as the clips its resources hold.
    void releaseSamples() const;

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> data);

    std::string m_name;
    int m_channels;
    int m_frequency;
    std::size_t m_frames;
    mutable std::vector<std::int16_t> m_data;
};

} // namespace engine
