// Writes the sound files the audio tests play: sine tones as 16-bit WAV (header written here,
// so the decoder is checked against a file it did not make) or in any format libsndfile
// writes, such as Ogg Vorbis.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace audio_test {

struct Tone {
    double frequency = 440;
    double seconds = 1;
    double amplitude = 0.5;
    int channels = 1;
    int rate = 44100;
};

// Interleaved; every channel carries the same tone.
std::vector<float> samplesOf(const Tone& tone);
// A canonical PCM WAV file of 16-bit samples.
void writeWav(const std::filesystem::path& file, const Tone& tone);
// `format` is a libsndfile format, such as SF_FORMAT_OGG | SF_FORMAT_VORBIS.
void writeSoundFile(const std::filesystem::path& file, const Tone& tone, int format);
// A WAV file's bytes, for damaging them.
std::vector<std::uint8_t> wavBytes(const Tone& tone);
void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

} // namespace audio_test
