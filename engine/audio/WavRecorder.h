// Writes the in-step mix to a 16-bit WAV file as the run goes, so that what a headless run
// played can be listened to. The header is kept current, so even a run cut short leaves a
// file that plays.
#pragma once

#include <filesystem>
#include <memory>
#include <sndfile.h>
#include <span>

namespace engine {

class WavRecorder {
public:
    // Null, having logged why, when the file cannot be made.
    static std::unique_ptr<WavRecorder> create(const std::filesystem::path& file, int frequency,
                                               int channels);
    ~WavRecorder();
    WavRecorder(const WavRecorder&) = delete;
    WavRecorder& operator=(const WavRecorder&) = delete;

    // Interleaved samples in -1..1; louder ones are clipped. After a failed write, the error
    // is logged once and nothing more is written.
    void write(std::span<const float> interleaved);

private:
    WavRecorder(SNDFILE* file, std::filesystem::path path, int channels);

    SNDFILE* m_file;
    std::filesystem::path m_path;
    int m_channels;
};

} // namespace engine
