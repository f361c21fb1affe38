#include "engine/audio/AudioClip.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <optional>
#include <sndfile.h>

namespace engine {
namespace {

// libsndfile reads the resource's bytes in place through these, so nothing touches the disk
// twice and a sound could as well come from memory.
struct MemoryFile {
    std::span<const std::uint8_t> bytes;
    sf_count_t position = 0;

    sf_count_t size() const { return sf_count_t(bytes.size()); }
};

MemoryFile& fileOf(void* user) {
    return *static_cast<MemoryFile*>(user);
}

SF_VIRTUAL_IO memoryIo() {
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* user) {
        return fileOf(user).size();
    };
    io.seek = [](sf_count_t offset, int whence, void* user) -> sf_count_t {
        MemoryFile& file = fileOf(user);
        const sf_count_t base =
            whence == SEEK_CUR ? file.position : (whence == SEEK_END ? file.size() : 0);
        if (base + offset < 0 || base + offset > file.size()) {
            return -1;
        }
        file.position = base + offset;
        return file.position;
    };
    io.read = [](void* to, sf_count_t count, void* user) {
        MemoryFile& file = fileOf(user);
        const sf_count_t n = std::clamp<sf_count_t>(count, 0, file.size() - file.position);
        // Copied without memcpy, which must not be handed the null pointer of an empty file.
        std::copy_n(file.bytes.data() + file.position, n, static_cast<std::uint8_t*>(to));
        file.position += n;
        return n;
    };
    io.write = [](const void*, sf_count_t, void*) -> sf_count_t {
        return 0;
    };
    io.tell = [](void* user) {
        return fileOf(user).position;
    };
    return io;
}

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

// Reads to the end rather than trusting the header's frame count, which a damaged file may
// overstate. Samples are read as floats, which libsndfile scales alike from every format
// (reading floating-point files as integers would not scale them), then narrowed.
std::vector<std::int16_t> readAll(SNDFILE* file, const SF_INFO& info, std::size_t encodedSize) {
    constexpr sf_count_t kChunk = 4096;
    const auto channels = std::size_t(info.channels);
    std::vector<float> chunk(std::size_t(kChunk) * channels);
    std::vector<std::int16_t> data;
    // Compressed sound rarely exceeds this many samples per byte of file.
    data.reserve(
        std::min(std::size_t(std::max<sf_count_t>(info.frames, 0)) * channels, encodedSize * 32));
    for (sf_count_t got = kChunk; got == kChunk;) {
        got = std::max<sf_count_t>(sf_readf_float(file, chunk.data(), kChunk), 0);
        std::transform(chunk.begin(), chunk.begin() + std::ptrdiff_t(got) * info.channels,
                       std::back_inserter(data), [](float sample) {
                           return std::int16_t(
                               std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
                       });
    }
    return data;
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> data)
    : m_name(std::move(name)), m_channels(channels), m_frequency(frequency),
      m_frames(data.size() / std::size_t(channels)), m_data(std::move(data)) {}

void AudioClip::releaseSamples() const {
    m_data = {};
}

std::shared_ptr<AudioClip> AudioClip::loadAsset(Resources& resources, std::string_view path) {
    const ResourceRead<std::vector<std::uint8_t>> bytes = resources.loadBytes(path);
    if (!bytes) {
        Log::error("AudioClip '{}': {}", path, bytes.error());
        return nullptr;
    }
    MemoryFile memory{*bytes};
    SF_VIRTUAL_IO io = memoryIo();
    SF_INFO info{};
    SoundFile file(sf_open_virtual(&io, SFM_READ, &info, &memory), &sf_close);
    if (!file) {
        Log::error("AudioClip '{}': could not decode it: {}", path, sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        Log::error("AudioClip '{}': {} channels at {} Hz; only mono and stereo clips play", path,
                   info.channels, info.samplerate);
        return nullptr;
    }
    std::vector<std::int16_t> data = readAll(file.get(), info, bytes->size());
    if (sf_error(file.get()) != SF_ERR_NO_ERROR || data.empty()) {
        Log::error("AudioClip '{}': could not decode its samples: {}", path,
                   data.empty() ? "there are none" : sf_strerror(file.get()));
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip(std::filesystem::path(path).filename().string(),
                                                  info.channels, info.samplerate, std::move(data)));
    clip->setResourcePath(std::string(path));
    return clip;
}

} // namespace engine
