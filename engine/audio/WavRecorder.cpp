/*
 * Streams float samples through libsndfile into a WAV file: create opens it, write appends whole
 * frames, and a null m_file marks a recorder that has failed and ignores further writes.
 */
#include "engine/audio/WavRecorder.h"

#include "engine/log/Log.h"

namespace engine {

std::unique_ptr<WavRecorder> WavRecorder::create(const std::filesystem::path& file, int frequency,
                                                 int channels) {
    SF_INFO info{};
    info.samplerate = frequency;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* handle = sf_open(file.c_str(), SFM_WRITE, &info);
    if (handle == nullptr) {
        Log::error("Audio: could not write the sound to {}: {}", file.string(),
                   sf_strerror(nullptr));
        return nullptr;
    }
    // Without clipping, a sample beyond full scale would wrap round to the other sign when
    // converted to 16 bits.
    sf_command(handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    sf_command(handle, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    return std::unique_ptr<WavRecorder>(new WavRecorder(handle, file, channels));
}

WavRecorder::WavRecorder(SNDFILE* file, std::filesystem::path path, int channels)
    : m_file(file), m_path(std::move(path)), m_channels(channels) {}

WavRecorder::~WavRecorder() {
    if (m_file != nullptr) {
        sf_close(m_file);
    }
}

void WavRecorder::write(std::span<const float> interleaved) {
    if (m_file == nullptr) {
        return;
    }
    // One frame is a sample for each channel: 960 samples in 2 channels are 480 frames.
    const auto frames = sf_count_t(interleaved.size()) / m_channels;
    if (sf_writef_float(m_file, interleaved.data(), frames) != frames) {
        Log::error("Audio: writing the sound to {} failed ({}); the rest is not written",
                   m_path.string(), sf_strerror(m_file));
        // Closed after the message, which still needs the handle, and then set to null so that the
        // destructor does not close it again.
        sf_close(m_file);
        m_file = nullptr;
    }
}

} // namespace engine
