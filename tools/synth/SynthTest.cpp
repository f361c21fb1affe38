// Checks of the tune reader and the loop renderer; run by CTest as orv_synth_test.
#include "Render.h"
#include "Tune.h"
#include "Wav.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

int passed = 0;
int failed = 0;

// A failed check is printed and counted but stops nothing, so one run reports every failure it
// reaches; main turns the count into the exit status.
void check(bool ok, const std::string& what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::cout << "FAILED: " << what << '\n';
    }
}

// Gives the message of whatever f throws, or an empty string when f returns normally, so callers
// test for refusal with !errorOf(...).empty(). Only types derived from std::exception are caught.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

bool contains(const std::string& s, const std::string& piece) {
    return s.find(piece) != std::string::npos;
}

// Compares neighbours that both lie in [from, to), hence i + 1 < to; a range of fewer than two
// samples gives 0. The subtraction is done in int, so even 32767 - (-32768) = 65535 does not
// overflow.
int largestStep(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int largest = 0;
    for (std::size_t i = from; i + 1 < to; ++i) {
        largest = std::max(largest, std::abs(s[i + 1] - s[i]));
    }
    return largest;
}

const char* header = "tempo 120\nmeter 4\nbars 2\n";

void beatsAndNotes() {
    using synth::Beats;
    using synth::parseBeats;
    // Lengths are exact fractions: 1/3 + 1/3 reduces to 2/3, and one more third gives 9/9, which
    // is 1/1. No rounding can make a full bar look short.
    const Beats third = parseBeats("1/3");
    check(third + third + third == Beats{1, 1}, "three thirds make one beat");
    check(parseBeats("0.5") == Beats{1, 2}, "0.5 is half a beat");
    check(parseBeats("1.25") == Beats{5, 4}, "1.25 is five quarters");
    // These reach different refusals: "0" and "-1" parse but are not positive, "-0.5" has a sign
    // before the point, "1/0" has a zero denominator, and "." and "1." have no digits after the
    // point.
    for (const char* bad : {"0", "-1", "-0.5", "x", "1/0", "", ".", "1."}) {
        check(!errorOf([&] { parseBeats(bad); }).empty(), std::string("rejects length ") + bad);
    }
    check(synth::parseNoteName("C4") == 60, "C4 is 60");
    check(synth::parseNoteName("A4") == 69, "A4 is 69");
    check(synth::parseNoteName("F#3") == 54 && synth::parseNoteName("Gb3") == 54, "F#3 is Gb3");
    // "C" is too short to hold an octave, while "C#" passes the length test and fails because
    // nothing is left after the sharp.
    for (const char* bad : {"H4", "C9", "C", "c4", "C#"}) {
        check(!errorOf([&] { synth::parseNoteName(bad); }).empty(),
              std::string("rejects note ") + bad);
    }
}

void tuneErrors() {
    const std::string shortBar = std::string(header) + "voice a\n| C4:4 |\n| C4:3 |\n";
    const std::string e = errorOf([&] { synth::parseTune(shortBar, "t.tune"); });
    check(contains(e, "t.tune:6:") && contains(e, "bar 2") && contains(e, "3 beats"),
          "a short bar is reported with its line: " + e);

    const std::string missingBar = std::string(header) + "voice a\n| C4:4 |\n";
    check(
        contains(errorOf([&] { synth::parseTune(missingBar, "t"); }), "t:4: voice 'a' has 1 bars"),
        "a voice with too few bars is reported at its voice line");

    // 4.5 lies within the allowed range of meters, so only the whole-number test can refuse it.
    const std::string halfBeats = "tempo 120\nmeter 4.5\nbars 2\nvoice a\n| C4:4 | C4:4 |\n";
    check(!errorOf([&] { synth::parseTune(halfBeats, "t"); }).empty(),
          "a meter must be a whole number of beats");

    const std::string late = std::string(header) + "voice a\ntempo 90\n| C4:4 | C4:4 |\n";
    check(!errorOf([&] { synth::parseTune(late, "t"); }).empty(),
          "tempo inside a voice is rejected");

    const std::string typo = std::string(header) + "voice a\nwave saw\n| C4:4 | C4:4 |\n";
    check(!errorOf([&] { synth::parseTune(typo, "t"); }).empty(), "unknown waves are rejected");
}

void sharpsAreNotComments() {
    // F#4 is 5 * 12 + 5 + 1 = 66. It fills beats 0 to 2 and the rest beats 2 to 4, which puts C4
    // at beat 4 even though the rest leaves no note behind.
    const std::string text =
        std::string(header) + "voice a # the tune\n| F#4:2 r:2 | C4:4 | # end\n";
    const synth::Tune tune = synth::parseTune(text, "t");
    check(tune.voices.size() == 1 && tune.voices[0].notes.size() == 2 &&
              tune.voices[0].notes[0].midi == 66,
          "F#4 is a note and '# end' a comment");
    check(tune.voices[0].notes[1].start == synth::Beats{4, 1}, "rests move the next note on");
}

void loopLengthAndPeak() {
    const std::string text = std::string(header) + "peak 0.5\nvoice a\n| C4:4 | E4:4 |\n";
    const synth::Tune tune = synth::parseTune(text, "t");
    const auto samples = synth::renderLoop(tune);
    check(samples.size() == 4 * 44100, "two 4/4 bars at 120 bpm last four seconds");
    int loudest = 0;
    for (const auto s : samples) {
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    // The target 16383.5 falls between two sample values, so scaling may land on either side of
    // it; the tolerance of 1 allows for that.
    check(std::abs(loudest - std::lround(0.5 * 32767)) <= 1,
          "the mix is scaled to the tune's peak");
}

void tailWrapsIntoTheStart() {
    // The only note sits on the last beat and its release rings past the loop end.
    const std::string text =
        std::string(header) + "voice a\nwave sine\nlegato 1\nrelease 0.4\n| r:4 | r:3 A4:1 |\n";
    // A4 starts at beat 7, 3.5 s in, and with legato 1 is held right up to the loop end at 4 s.
    // Its whole 0.4 s release, 17640 samples, therefore lands at the start of the buffer.
    const auto s = synth::renderLoop(synth::parseTune(text, "t"));
    const std::size_t n = s.size();
    int startEnergy = 0;
    for (std::size_t i = 0; i < 4410; ++i) {
        startEnergy = std::max(startEnergy, std::abs(static_cast<int>(s[i])));
    }
    check(startEnergy > 1000, "the release tail is heard at the loop start");
    // Played in a loop, the last sample is followed by the first. That step is measured against
    // the steps of the final half second, where the note is sounding; the extra 1 covers rounding.
    const int join = std::abs(s[0] - s[n - 1]);
    check(join <= largestStep(s, n - 22050, n) + 1,
          "the loop join is no bigger a step than the note itself makes");

    bool silentMiddle = true;
    // From 0.5 s, past the end of the 0.4 s tail, to 2 s, before the note starts at 3.5 s, nothing
    // may sound.
    for (std::size_t i = 22050; i < n / 2; ++i) {
        silentMiddle = silentMiddle && s[i] == 0;
    }
    check(silentMiddle, "the tail dies away within its release");
}

void notesStartAndEndSilently() {
    // The steepest each wave can be at full scale, in full scales per second per hertz: a
    // sine's slope is 2 pi f, a bare triangle's 4 f, the warm blend's a little over 2 pi f,
    // and noise eases across up to 2 in half a cycle along a smoothstep (slope 1.5).
    struct Case {
        const char* wave;
        double slopePerHertz;
    };
    const Case cases[] = {{"sine", 2 * std::numbers::pi},
                          {"triangle", 4.0},
                          {"warm", 2 * std::numbers::pi * 1.3},
                          {"noise", 2 * 2 * 1.5}};
    for (const Case& c : cases) {
        const std::string text = std::string(header) + "voice a\nwave " + c.wave +
                                 "\nlegato 0.5\n| C5:1 E5:1 G5:1 C6:1 | C4:4 |\n";
        const auto s = synth::renderLoop(synth::parseTune(text, "t"));
        // The last note is held only from 2 s to 3 s, leaving a second for its release, so sample
        // 0 belongs to the first note alone. That must be zero for noise too, whose own level at
        // phase 0 need not be.
        check(s[0] == 0, std::string(c.wave) + ": the first note begins at silence");
        // The highest note is C6; the envelope's own ramps add a little on top.
        const int expected = static_cast<int>(0.7 * 32767 * c.slopePerHertz * 1046.5 / 44100 * 1.5);
        check(largestStep(s, 0, s.size()) < expected,
              std::string(c.wave) + ": no clicks at note onsets or releases");
    }
}

// Zero crossings per second in samples [from, to).
double crossingRate(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from; i + 1 < to; ++i) {
        // Adds 1 when the sign changes. Zero counts as not negative, so silence adds nothing.
        crossings += (s[i] < 0) != (s[i + 1] < 0);
    }
    return crossings * 44100.0 / static_cast<double>(to - from);
}

void noiseFollowsItsNote() {
    // A low noise note held through the first bar, a high one through the second.
    const std::string held = std::string(header) +
                             "voice a\nwave noise\nlegato 1\nattack 0.01\ndecay 0\nsustain 1\n"
                             "release 0.05\n| C5:4 | C8:4 |\n";
    const auto s = synth::renderLoop(synth::parseTune(held, "t"));
    // Each window is one second long and starts half a second into its two-second bar, clear of
    // the attack and of the release wrapped or carried over from the other note. C8 is eight times
    // the frequency of C5, so asking for four times the crossings leaves ample room.
    const double low = crossingRate(s, 22050, 66150);
    const double high = crossingRate(s, 110250, 154350);
    // Value noise with 2 f random levels a second crosses zero about f times a second.
    check(low > 300 && low < 800,
          "C5 noise crosses zero about 523 times a second, not " + std::to_string(low));
    check(high > 4 * low, "C8 noise is far brighter than C5 noise");

    double sum = 0.0;
    double squares = 0.0;
    for (std::size_t i = 22050; i < 66150; ++i) {
        sum += s[i];
        squares += static_cast<double>(s[i]) * s[i];
    }
    const double mean = sum / 44100.0;
    const double rms = std::sqrt(squares / 44100.0);
    check(rms > 3000 && std::abs(mean) < 0.05 * rms, "noise is loud and centred on zero");

    // A drum, not a fresh hiss each time: two hits of one noise note are the same sound.
    const std::string hits =
        std::string(header) +
        "voice a\nwave noise\nlegato 0.25\nrelease 0.05\n| G6:2 G6:2 | r:4 |\n";
    // Each hit has two beats, so the second starts at sample 44100. A hit lasts 0.25 s plus 0.05 s
    // of release, well inside the 40000 samples compared.
    const auto h = synth::renderLoop(synth::parseTune(hits, "t"));
    bool same = true;
    // Two silent stretches would also be equal, so the hits must be shown to sound at all.
    bool sounding = false;
    for (std::size_t i = 0; i < 40000; ++i) {
        same = same && h[i] == h[44100 + i];
        sounding = sounding || h[i] != 0;
    }
    check(same && sounding, "two hits of one noise note sound alike");
}

void wavHeader() {
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768};
    const auto b = synth::wavBytes(samples, 44100);
    // Reads four bytes, lowest first, as WAV stores its numbers.
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                          b[at + 3] << 24);
    };
    check(b.size() == 44 + 10, "the header is 44 bytes");
    check(std::string(b.begin(), b.begin() + 4) == "RIFF" &&
              std::string(b.begin() + 8, b.begin() + 16) == "WAVEfmt " &&
              std::string(b.begin() + 36, b.begin() + 40) == "data",
          "the chunk tags are in place");
    check(u32(4) == b.size() - 8 && u32(40) == 10, "the chunk sizes match the data");
    // The byte rate is 44100 samples of 2 bytes, 88200.
    check(u32(24) == 44100 && u32(28) == 88200 && b[22] == 1 && b[34] == 16,
          "44.1 kHz mono 16-bit");
    // Samples take two bytes each after the 44-byte header: the third, -1, is at 44 + 4 as ff ff,
    // and the fifth, -32768, at 44 + 8 as 00 80.
    check(b[44 + 4] == 0xff && b[44 + 5] == 0xff && b[44 + 8] == 0x00 && b[44 + 9] == 0x80,
          "samples are little-endian two's complement");
}

} // namespace

// The tests share nothing but the two counters, so their order is free. A tune that fails to parse
// outside errorOf throws out of main and ends the run before the totals are printed.
int main() {
    beatsAndNotes();
    tuneErrors();
    sharpsAreNotComments();
    loopLengthAndPeak();
    tailWrapsIntoTheStart();
    notesStartAndEndSilently();
    noiseFollowsItsNote();
    wavHeader();
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
