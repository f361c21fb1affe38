// Measures what the mixer produced: the pitch of a tone from its zero crossings, overall
// loudness, and how strong one given tone is within a mix of several.
#pragma once

#include <span>
#include <vector>

namespace audio_test {

// One channel of interleaved stereo samples.
std::vector<float> channelOf(std::span<const float> interleaved, int channel);
// The frequency of a single tone, from the first to the last upward zero crossing; 0 when
// there are fewer than two.
double frequencyOf(std::span<const float> samples, int rate);
double rmsOf(std::span<const float> samples);
double peakOf(std::span<const float> samples);
// The amplitude of the sine at `frequency` within the samples: one bin of a Fourier sum, so
// other tones far enough away barely count.
double levelAt(std::span<const float> samples, double frequency, int rate);

} // namespace audio_test
