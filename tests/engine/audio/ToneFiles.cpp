/*
 * Computes sine samples from a Tone and stores them either as a hand-built WAV or through
 * libsndfile. Both ways start from samplesOf(), so they carry the same signal.
 */
#include "ToneFiles.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <sndfile.h>
#include <string_view>

namespace audio_test {
namespace {

void put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // Lowest byte first, as WAV requires: 0x1234 in two bytes becomes 34 12.
        out.push_back(std::uint8_t(value >> (8 * i)));
    }
}

void put(std::vector<std::uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

} // namespace

std::vector<float> samplesOf(const Tone& tone) {
    // Rounding keeps a product just below a whole number from losing a frame.
    const auto frames = std::size_t(std::lround(tone.seconds * tone.rate));
    std::vector<float> samples;
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = 2 * std::numbers::pi * tone.frequency * double(i) / tone.rate;
        samples.insert(samples.end(), std::size_t(tone.channels),
                       float(tone.amplitude * std::sin(phase)));
    }
    return samples;
}

std::vector<std::uint8_t> wavBytes(const Tone& tone) {
    const std::vector<float> samples = samplesOf(tone);
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    const auto channels = std::uint32_t(tone.channels);
    const auto rate = std::uint32_t(tone.rate);
    std::vector<std::uint8_t> out;
    put(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36.
    put(out, 36 + dataBytes, 4);
    put(out, "WAVEfmt ");
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, channels, 2);
    put(out, rate, 4);
    put(out, rate * channels * 2, 4);
    put(out, channels * 2, 2);
    put(out, 16, 2);
    put(out, "data");
    put(out, dataBytes, 4);
    for (float s : samples) {
        // Passing through uint16_t keeps the two's complement bits: -0.5 rounds to -16384, which
        // is 0xC000 and is written as 00 C0.
        put(out, std::uint32_t(std::uint16_t(std::int16_t(std::lround(s * 32767)))), 2);
    }
    return out;
}

void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void writeWav(const std::filesystem::path& file, const Tone& tone) {
    writeBytes(file, wavBytes(tone));
}

void writeSoundFile(const std::filesystem::path& file, const Tone& tone, int format) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = tone.rate;
    info.channels = tone.channels;
    info.format = format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    // A failed ASSERT returns from this helper only; the calling test runs on, marked as failed.
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    const std::vector<float> samples = samplesOf(tone);
    // The call counts frames, not single samples, hence the division by the channel count.
    sf_writef_float(out, samples.data(), sf_count_t(samples.size()) / tone.channels);
    sf_close(out);
}

} // namespace audio_test
