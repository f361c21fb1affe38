/*
 * Reads the text form of a tune into voices of notes, keeping each start and length as an exact
 * fraction of a beat so that bars can be compared with the meter without rounding. parseTune goes
 * through the text once, line by line: it cuts comments, then takes the line either as notes for
 * the latest voice or as a setting. Settings of the whole tune come before the first voice, those
 * of a voice after its name. The small parsers throw std::invalid_argument, which parseTune turns
 * into a TuneError naming source and line. Bar counts are compared once all lines are read.
 */
#include "Tune.h"

#include <charconv>
#include <cmath>
#include <numeric>
#include <set>
#include <sstream>

namespace synth {

namespace {

// Divides out the common factor, so 6/9 becomes 2/3 and the numbers stay small as lengths are
// added up. The gcd is 0 only for 0/0, which becomes plain zero instead of a division by zero.
Beats reduced(std::int64_t num, std::int64_t den) {
    const std::int64_t g = std::gcd(num, den);
    return g == 0 ? Beats{0, 1} : Beats{num / g, den / g};
}

// Carriage returns count as blanks, so text with CRLF line ends reads the same. The result is a
// view into s, not a copy.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Runs of blanks give no empty words, and a blank line gives an empty list. The words are views
// into s and are valid only while its text is.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
            ++i;
        }
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') {
            ++j;
        }
        if (j > i) {
            out.push_back(s.substr(i, j - i));
        }
        i = j;
    }
    return out;
}

// The whole of s must be the number, so "4x" fails, as does a value beyond 64 bits. After false,
// out must not be used.
bool parseInt(std::string_view s, std::int64_t& out) {
    if (s.empty()) {
        return false;
    }
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

// from_chars ignores the locale, so a tune renders the same on every machine.
bool parseDouble(std::string_view s, double& out) {
    if (s.empty()) {
        return false;
    }
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan". A NaN would slip through the range test in parseTune,
    // since it compares neither below the low limit nor above the high one.
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// '#' also spells a sharp (F#4), so a comment starts only at a '#' that begins a word.
std::string_view withoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

} // namespace

Beats operator+(Beats a, Beats b) {
    return reduced(a.num * b.den + b.num * a.den, a.den * b.den);
}

// Cross-multiplies, so 2/4 equals 1/2 without either being reduced first.
bool operator==(Beats a, Beats b) {
    return a.num * b.den == b.num * a.den;
}

// Accepts three spellings, tried in this order: a fraction, a decimal and a whole number. "1.25"
// has the fraction digits 25, so den is 100 and num 1 * 100 + 25 = 125, which reduces to 5/4.
Beats parseBeats(std::string_view text) {
    std::int64_t num = 0;
    std::int64_t den = 1;
    if (const auto slash = text.find('/'); slash != std::string_view::npos) {
        if (!parseInt(text.substr(0, slash), num) || !parseInt(text.substr(slash + 1), den)) {
            throw std::invalid_argument("a length is a number of beats like 1, 0.5 or 3/2");
        }
    } else if (const auto dot = text.find('.'); dot != std::string_view::npos) {
        const std::string_view whole = text.substr(0, dot);
        const std::string_view fraction = text.substr(dot + 1);
        std::int64_t w = 0;
        std::int64_t f = 0;
        // parseInt accepts a minus sign, so without this test "-0.5" would read as whole part 0
        // and fraction 5, and pass as half a beat.
        const auto digitsOnly = [](std::string_view d) {
            return d.find_first_not_of("0123456789") == std::string_view::npos;
        };
        if (!digitsOnly(whole) || (!whole.empty() && !parseInt(whole, w)) || fraction.empty() ||
            fraction.size() > 6 || !digitsOnly(fraction) || !parseInt(fraction, f)) {
            throw std::invalid_argument("a length is a number of beats like 1, 0.5 or 3/2");
        }
        den = 1;
        // One factor of ten per digit, leading zeros included: "1.05" is 105/100. At most six
        // digits are let through, so den stays within 1000000.
        for (std::size_t i = 0; i < fraction.size(); ++i) {
            den *= 10;
        }
        num = w * den + f;
    } else if (!parseInt(text, num)) {
        throw std::invalid_argument("a length is a number of beats like 1, 0.5 or 3/2");
    }
    // The denominator is tested as well, which refuses "1/0" and also "-1/-2", although its value
    // is positive.
    if (num <= 0 || den <= 0) {
        throw std::invalid_argument("a note must last longer than zero beats");
    }
    // Keeps every sum of lengths in a tune far from overflowing 64 bits.
    if (num > 1'000'000 || den > 1'000'000) {
        throw std::invalid_argument("a length is at most 1000000 beats, in steps of 1/1000000");
    }
    return reduced(num, den);
}

// Gives the MIDI number, in which C4 is 60. The table counts semitones up from C, because octaves
// change at C and not at A. Gb3 is 4 * 12 + 7 - 1 = 54, and an accidental may cross the octave:
// Cb4 is 59, the same as B3.
int parseNoteName(std::string_view text) {
    static constexpr int semitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') {
        throw std::invalid_argument("a note is a letter A-G, an optional # or b, and an octave");
    }
    int semitone = semitoneOfLetter[text[0] - 'A'];
    std::size_t i = 1;
    if (text[i] == '#') {
        ++semitone;
        ++i;
    } else if (text[i] == 'b') {
        --semitone;
        ++i;
    }
    std::int64_t octave = 0;
    // "C#" leaves an empty string here, which parseInt refuses.
    if (!parseInt(text.substr(i), octave) || octave < 0 || octave > 8) {
        throw std::invalid_argument("a note's octave is a number from 0 to 8");
    }
    return static_cast<int>(octave + 1) * 12 + semitone;
}

// Stops with a TuneError at the first problem, so a tune that is returned has passed all the
// checks. sourceName is used only in messages.
Tune parseTune(std::string_view text, std::string_view sourceName) {
    Tune tune;
    bool sawTempo = false;
    bool sawBars = false;
    // These three lists run parallel to tune.voices: one entry is added to each when a voice
    // begins, and back() belongs to the voice being read.
    std::vector<int> barsPerVoice;
    std::vector<Beats> cursorPerVoice;
    std::vector<int> linePerVoice;
    std::set<std::string, std::less<>> voiceNames;
    int lineNumber = 0;

    // Never returns. The code after each call relies on that, for instance when it uses w[1] or a
    // colon's position. It reports lineNumber as it stands at the moment of the call.
    auto fail = [&](const std::string& message) {
        std::ostringstream out;
        out << sourceName << ':' << lineNumber << ": " << message;
        throw TuneError(out.str());
    };
    auto number = [&](std::string_view key, const std::vector<std::string_view>& w, double lo,
                      double hi) {
        double v = 0;
        // w holds the key itself as its first word, hence two words for one number.
        if (w.size() != 2 || !parseDouble(w[1], v)) {
            fail(std::string(key) + " takes one number");
        }
        if (v < lo || v > hi) {
            std::ostringstream out;
            out << key << " must be between " << lo << " and " << hi;
            fail(out.str());
        }
        return v;
    };
    auto whole = [&](std::string_view key, const std::vector<std::string_view>& w, double lo,
                     double hi) {
        // The range is tested before the cast, so the value is known to fit an int.
        const double v = number(key, w, lo, hi);
        if (v != std::floor(v)) {
            fail(std::string(key) + " takes a whole number");
        }
        return static_cast<int>(v);
    };

    std::size_t pos = 0;
    // With <=, a text without a final newline still has its last line read, and an empty text
    // counts as one empty line. pos then becomes size + 1, which ends the loop.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        line = trim(withoutComment(line));
        if (line.empty()) {
            continue;
        }

        const bool inVoice = !tune.voices.empty();
        // Either character makes the line one of notes, whatever its first word, so a voice's name
        // can hold neither.
        if (line.find('|') != std::string_view::npos || line.find(':') != std::string_view::npos) {
            if (!inVoice) {
                fail("notes must follow a 'voice NAME' line");
            }
            Voice& voice = tune.voices.back();
            std::size_t start = 0;
            // Each piece between '|' signs is a whole bar, so a bar cannot run on to the next
            // line. Empty pieces are skipped: "| C4:4 | E4:4 |" splits into four, of which two are
            // bars.
            while (start <= line.size()) {
                const std::size_t bar = std::min(line.find('|', start), line.size());
                const auto tokens = words(line.substr(start, bar - start));
                start = bar + 1;
                if (tokens.empty()) {
                    continue;
                }
                Beats inBar;
                for (const auto token : tokens) {
                    const auto colon = token.find(':');
                    if (colon == std::string_view::npos) {
                        fail("'" + std::string(token) + "' is not NOTE:BEATS (like C4:1 or r:1/2)");
                    }
                    Beats length;
                    try {
                        length = parseBeats(token.substr(colon + 1));
                    } catch (const std::invalid_argument& e) {
                        fail("'" + std::string(token) + "': " + e.what());
                    }
                    const std::string_view pitch = token.substr(0, colon);
                    // A rest adds no note; it only moves the cursor and fills its part of the bar.
                    if (pitch != "r") {
                        try {
                            voice.notes.push_back(
                                Note{parseNoteName(pitch), cursorPerVoice.back(), length});
                        } catch (const std::invalid_argument& e) {
                            fail("'" + std::string(token) + "': " + e.what());
                        }
                    }
                    // Moved only after the note has taken the old position as its start. The
                    // cursor runs on through all bars of the voice, while inBar starts afresh in
                    // each.
                    cursorPerVoice.back() = cursorPerVoice.back() + length;
                    inBar = inBar + length;
                }
                ++barsPerVoice.back();
                // The comparison is exact: twelve notes of 1/3 make 4/1 and fill a bar of four.
                if (!(inBar == Beats{tune.meter, 1})) {
                    std::ostringstream out;
                    out << "bar " << barsPerVoice.back() << " of voice '" << voice.name << "' has "
                        << inBar.value() << " beats but the meter is " << tune.meter;
                    fail(out.str());
                }
            }
            continue;
        }

        const auto w = words(line);
        const std::string_view key = w[0];
        if (key == "voice") {
            // Only tempo and bars are demanded; meter, peak and rate keep the values a new Tune
            // has.
            if (!sawTempo || !sawBars) {
                fail("tempo and bars must come before the first voice");
            }
            if (w.size() != 2) {
                fail("voice takes one name");
            }
            if (!voiceNames.emplace(w[1]).second) {
                fail("there is already a voice named '" + std::string(w[1]) + "'");
            }
            tune.voices.push_back(Voice{});
            tune.voices.back().name = std::string(w[1]);
            barsPerVoice.push_back(0);
            cursorPerVoice.push_back(Beats{});
            linePerVoice.push_back(lineNumber);
        } else if (key == "tempo" || key == "meter" || key == "bars" || key == "peak" ||
                   key == "rate") {
            // Bars are checked against the meter as they are read, so a later change of meter
            // would leave earlier bars checked against another value.
            if (inVoice) {
                fail(std::string(key) + " must come before the first voice");
            }
            if (key == "tempo") {
                tune.tempo = number(key, w, 20, 400);
                sawTempo = true;
            } else if (key == "meter") {
                tune.meter = whole(key, w, 1, 16);
            } else if (key == "bars") {
                tune.bars = whole(key, w, 1, 256);
                sawBars = true;
            } else if (key == "peak") {
                tune.peak = number(key, w, 0.01, 1);
            } else {
                tune.sampleRate = whole(key, w, 8000, 192000);
            }
        } else if (!inVoice) {
            fail("unknown setting '" + std::string(key) + "'");
        } else {
            // The setting is stored on the voice, not on its notes, so one written after some
            // notes applies to those as well, and the last of several wins.
            Voice& voice = tune.voices.back();
            if (key == "wave") {
                if (w.size() == 2 && w[1] == "sine") {
                    voice.wave = Wave::Sine;
                } else if (w.size() == 2 && w[1] == "triangle") {
                    voice.wave = Wave::Triangle;
                } else if (w.size() == 2 && w[1] == "warm") {
                    voice.wave = Wave::Warm;
                } else if (w.size() == 2 && w[1] == "noise") {
                    voice.wave = Wave::Noise;
                } else {
                    fail("wave is one of: sine, triangle, warm, noise");
                }
            } else if (key == "volume") {
                voice.volume = number(key, w, 0, 1);
            } else if (key == "legato") {
                voice.legato = number(key, w, 0.05, 1);
            } else if (key == "attack") {
                // With no attack at all a note would start at full level, with a click. Decay may
                // be 0, because the renderer then skips that stage without dividing by it.
                voice.envelope.attack = number(key, w, 0.001, 2);
            } else if (key == "decay") {
                voice.envelope.decay = number(key, w, 0, 4);
            } else if (key == "sustain") {
                voice.envelope.sustain = number(key, w, 0, 1);
            } else if (key == "release") {
                // Must stay above zero: the renderer divides by it for every sample after the note
                // is let go.
                voice.envelope.release = number(key, w, 0.001, 4);
            } else {
                fail("unknown voice setting '" + std::string(key) + "'");
            }
        }
    }

    if (tune.voices.empty()) {
        fail("a tune needs at least one voice");
    }
    // The whole loop is rendered in memory.
    if (tune.loopBeats().value() * 60.0 / tune.tempo > 600.0) {
        fail("a loop may last ten minutes at most");
    }
    for (std::size_t i = 0; i < tune.voices.size(); ++i) {
        // Set back so that fail names the line where the voice begins, not the last line read.
        lineNumber = linePerVoice[i];
        if (barsPerVoice[i] != tune.bars) {
            std::ostringstream out;
            out << "voice '" << tune.voices[i].name << "' has " << barsPerVoice[i]
                << " bars but the tune has " << tune.bars;
            fail(out.str());
        }
    }
    return tune;
}

} // namespace synth
