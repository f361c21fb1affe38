/*
 * Reduces sample buffers to single numbers the tests can compare, without changing them. Empty
 * input gives 0 from each measurement.
 */
#include "SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace audio_test {

std::vector<float> channelOf(std::span<const float> interleaved, int channel) {
    std::vector<float> one;
    // The step of 2 assumes stereo, so `channel` must be 0 for left or 1 for right.
    for (std::size_t i = std::size_t(channel); i < interleaved.size(); i += 2) {
        one.push_back(interleaved[i]);
    }
    return one;
}

double frequencyOf(std::span<const float> samples, int rate) {
    double first = -1;
    double last = -1;
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // Zero counts as positive here, so a sample exactly on zero yields one crossing, not two.
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            // Where the line between the two samples meets zero, for sub-sample precision.
            const double at = double(i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            first = crossings == 0 ? at : first;
            last = at;
            ++crossings;
        }
    }
    // n crossings enclose n - 1 periods: three that span 200.45 samples at 44100 Hz give 2 * 44100
    // / 200.45, about 440 Hz.
    return crossings < 2 ? 0.0 : (crossings - 1) * rate / (last - first);
}

double rmsOf(std::span<const float> samples) {
    double sum = 0;
    for (float s : samples) {
        sum += double(s) * s;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
}

double peakOf(std::span<const float> samples) {
    double peak = 0;
    for (float s : samples) {
        peak = std::max(peak, double(std::abs(s)));
    }
    return peak;
}

double levelAt(std::span<const float> samples, double frequency, int rate) {
    std::complex<double> sum;
    const double step = 2 * std::numbers::pi * frequency / rate;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        sum += double(samples[i]) * std::polar(1.0, -step * double(i));
    }
    // A sine of amplitude A over N samples sums to about A * N / 2, so doubling and dividing by N
    // gives back A.
    return samples.empty() ? 0.0 : 2 * std::abs(sum) / double(samples.size());
}

} // namespace audio_test
