#include "Render.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

// Smooth 0..1 ramp with a flat start and end, so level changes never leave a corner.
double smooth(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

double heldLevel(const Envelope& e, double t) {
    if (t < e.attack) {
        return smooth(t / e.attack);
    }
    if (t < e.attack + e.decay) {
        return 1.0 + (e.sustain - 1.0) * smooth((t - e.attack) / e.decay);
    }
    return e.sustain;
}

double envelopeLevel(const Envelope& e, double gate, double t) {
    if (t < gate) {
        return heldLevel(e, t);
    }
    return heldLevel(e, gate) * (1.0 - smooth((t - gate) / e.release));
}

// A random level in [-1, 1) for each whole number, taken from a hash of it (splitmix64)
// rather than from a generator's state, so a value never depends on what was rendered before.
double randomLevel(std::int64_t index) {
    auto z = static_cast<std::uint64_t>(index) + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-52 - 1.0;
}

// Value noise: a fresh random level twice per cycle of the note, eased smoothly from one to
// the next. Its hiss thins out above twice the note's frequency, so the note sets its
// brightness, and every noise note begins on the same levels, so repeated hits of a drum
// sound alike.
double noise(double phase) {
    const double x = phase / std::numbers::pi;
    const double whole = std::floor(x);
    const auto index = static_cast<std::int64_t>(whole);
    const double a = randomLevel(index);
    const double b = randomLevel(index + 1);
    return a + (b - a) * smooth(x - whole);
}

// The triangle is summed from its odd harmonics up to a ceiling well below Nyquist, so high
// notes stay round instead of aliasing into harsh partials.
double oscillator(Wave wave, double phase, double frequency, int sampleRate) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(phase);
    case Wave::Triangle: {
        const double ceiling = std::min(12000.0, 0.45 * sampleRate);
        double sum = 0.0;
        double sign = 1.0;
        for (int k = 1; k * frequency < ceiling; k += 2) {
            sum += sign * std::sin(k * phase) / (k * k);
            sign = -sign;
        }
        return sum * 8.0 / (std::numbers::pi * std::numbers::pi);
    }
    case Wave::Warm:
        // A few low overtones let small phone speakers, which barely move below 200 Hz,
        // still carry a bass line.
        return (std::sin(phase) + 0.35 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase)) /
               1.2;
    case Wave::Noise:
        return noise(phase);
    }
    return 0.0;
}

} // namespace

std::int64_t loopSampleCount(const Tune& tune) {
    return std::llround(tune.loopBeats().value() * 60.0 / tune.tempo * tune.sampleRate);
}

std::vector<std::int16_t> renderLoop(const Tune& tune) {
    const std::int64_t length = loopSampleCount(tune);
    const double secondsPerBeat = 60.0 / tune.tempo;
    const double rate = tune.sampleRate;
    std::vector<double> mix(static_cast<std::size_t>(length), 0.0);

    for (const Voice& voice : tune.voices) {
        for (const Note& note : voice.notes) {
            const double frequency = 440.0 * std::pow(2.0, (note.midi - 69) / 12.0);
            const double gate = note.length.value() * secondsPerBeat * voice.legato;
            const auto first = std::llround(note.start.value() * secondsPerBeat * rate);
            const auto count =
                static_cast<std::int64_t>(std::ceil((gate + voice.envelope.release) * rate));
            for (std::int64_t i = 0; i < count; ++i) {
                const double t = static_cast<double>(i) / rate;
                const double phase = 2.0 * std::numbers::pi * frequency * t;
                const double sample = voice.volume * envelopeLevel(voice.envelope, gate, t) *
                                      oscillator(voice.wave, phase, frequency, tune.sampleRate);
                mix[static_cast<std::size_t>((first + i) % length)] += sample;
            }
        }
    }

    double loudest = 0.0;
    for (const double s : mix) {
        loudest = std::max(loudest, std::abs(s));
    }
    const double scale = loudest > 0.0 ? tune.peak / loudest : 0.0;
    std::vector<std::int16_t> out;
    out.reserve(mix.size());
    for (const double s : mix) {
        out.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(s * scale, -1.0, 1.0) * 32767.0)));
    }
    return out;
}

} // namespace synth
