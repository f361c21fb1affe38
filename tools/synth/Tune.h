// A tune as read from a .tune text file: tempo, meter, bar count and voices of timed notes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

// Beat positions are exact fractions so that triplets and dotted notes add up to whole bars
// without rounding: a bar that is one tick too long is a mistake we want to report.
struct Beats {
    std::int64_t num = 0;
    std::int64_t den = 1;

    double value() const { return static_cast<double>(num) / static_cast<double>(den); }
    friend Beats operator+(Beats a, Beats b);
    friend bool operator==(Beats a, Beats b);
};

// "1", "0.5", "1.25", "3/2"; throws std::invalid_argument for anything else or for zero.
Beats parseBeats(std::string_view text);

// "C4" is 60, "A4" is 69, "F#3" and "Gb3" are 54; throws std::invalid_argument when unknown.
int parseNoteName(std::string_view text);

// Noise is pitched like the others: its note sets how bright it is, so one voice can play a
// soft shaker (a high note) or a dull drum (a low one).
enum class Wave { Sine, Triangle, Warm, Noise };

struct Envelope {
    double attack = 0.01;  // seconds from silence to full level
    double decay = 0.10;   // seconds from full level down to the sustain level
    double sustain = 0.7;  // level held while the key is down, 0..1
    double release = 0.15; // seconds from the key's release to silence
};

struct Note {
    int midi = 60;
    Beats start;
    Beats length;
};

struct Voice {
    std::string name;
    Wave wave = Wave::Sine;
    double volume = 0.5;
    // Fraction of each note's length that the key is held, so repeated notes stay separate.
    double legato = 0.9;
    Envelope envelope;
    std::vector<Note> notes;
};

struct Tune {
    double tempo = 120.0; // beats per minute
    int meter = 4;        // beats per bar
    int bars = 0;
    double peak = 0.7; // loudest sample of the mix, as a fraction of full scale
    int sampleRate = 44100;
    std::vector<Voice> voices;

    Beats loopBeats() const { return Beats{static_cast<std::int64_t>(bars) * meter, 1}; }
};

// Carries "name:line: message" so that the build log points at the faulty line of the tune.
class TuneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `sourceName` only labels error messages.
Tune parseTune(std::string_view text, std::string_view sourceName);

} // namespace synth
