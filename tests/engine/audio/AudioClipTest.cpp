/*
 * Writes sound files into a scratch folder, loads them by resource path and checks what comes
 * back. One parameterised suite feeds good files of several formats and compares the clip with the
 * tone it was made from; the other feeds bad or absent data and expects a null clip with one
 * logged error.
 */
#include "AudioTest.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <optional>
#include <sndfile.h>

using namespace engine;
using audio_test::Tone;
using testing::HasSubstr;

namespace {

struct ClipCase {
    std::string name;
    Tone tone;
    int format; // 0: the WAV file written by hand
};

class AudioClipDecodeTest : public audio_test::AudioTest,
                            public testing::WithParamInterface<ClipCase> {};

TEST_P(AudioClipDecodeTest, ReadsTheFormatAndTheSamples) {
    const ClipCase& c = GetParam();
    // Masking with SF_FORMAT_TYPEMASK leaves only the container: SF_FORMAT_WAV | SF_FORMAT_FLOAT
    // gives .wav, SF_FORMAT_OGG | SF_FORMAT_VORBIS gives .ogg. The hand-written 0 names no
    // container, so it is tested first.
    const std::string extension =
        c.format == 0 || (c.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV ? ".wav" : ".ogg";
    const auto file = scratch / "Game" / "sounds" / ("plop" + extension);
    if (c.format == 0) {
        audio_test::writeWav(file, c.tone);
    } else {
        audio_test::writeSoundFile(file, c.tone, c.format);
    }

    // The path has no extension, so the same request must find plop.wav in one case and plop.ogg
    // in another.
    const AssetRef<AudioClip> clip = sounds.load<AudioClip>("Game/sounds/plop");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "plop");
    EXPECT_EQ(clip->resourcePath(), "Game/sounds/plop");
    EXPECT_EQ(clip->channels(), c.tone.channels);
    EXPECT_EQ(clip->frequency(), c.tone.rate);
    EXPECT_NEAR(clip->length(), c.tone.seconds, 1e-3);
    // samples() counts per channel while data() holds every channel's values: 0.5 s of stereo at
    // 22050 Hz is 11025 samples but 22050 values.
    EXPECT_EQ(clip->data().size(), clip->samples() * std::size_t(c.tone.channels));
    const auto [low, high] = std::ranges::minmax(clip->data());
    // Dividing by 32768 brings 16-bit values to the range -1 to 1, so an amplitude of 0.5 peaks
    // near 16384. The tolerance leaves room for Vorbis, which is lossy.
    EXPECT_NEAR(high / 32768.0, c.tone.amplitude, 0.02);
    EXPECT_NEAR(low / 32768.0, -c.tone.amplitude, 0.02);
    EXPECT_TRUE(takeErrors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AudioClipDecodeTest,
    testing::Values(
        ClipCase{"MonoWav", {440, 1.0, 0.5, 1, 44100}, 0},
        ClipCase{"StereoWavAt22kHz", {300, 0.5, 0.25, 2, 22050}, 0},
        ClipCase{"FloatWav", {440, 0.2, 0.5, 1, 48000}, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
        ClipCase{"OggVorbis", {440, 0.75, 0.5, 2, 44100}, SF_FORMAT_OGG | SF_FORMAT_VORBIS}),
    [](const auto& info) { return info.param.name; });

struct RefusalCase {
    std::string name;
    // What lies at sounds/bad.wav; none: there is no such file.
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string reason;
};

// Works on its own copy of the bytes. The size must not exceed theirs, as resize would then pad
// with zeros instead of cutting.
std::vector<std::uint8_t> truncated(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

class AudioClipRefusalTest : public audio_test::AudioTest,
                             public testing::WithParamInterface<RefusalCase> {};

TEST_P(AudioClipRefusalTest, LogsAnErrorNamingThePathAndGivesNoClip) {
    const RefusalCase& c = GetParam();
    // An empty vector still writes a file, of zero length; only nullopt leaves the path without
    // one.
    if (c.bytes) {
        audio_test::writeBytes(scratch / "sounds" / "bad.wav", *c.bytes);
    }
    EXPECT_EQ(sounds.load<AudioClip>("sounds/bad"), nullptr);
    const std::vector<std::string> errors = takeErrors();
    // Stops the test here on an empty list, since errors[0] is read next; it also holds a failed
    // load to a single message.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("'sounds/bad'"));
    EXPECT_THAT(errors[0], HasSubstr(c.reason));
}

INSTANTIATE_TEST_SUITE_P(
    BadData, AudioClipRefusalTest,
    testing::Values(
        RefusalCase{"Missing", std::nullopt, "there is no such resource"},
        RefusalCase{"EmptyFile", std::vector<std::uint8_t>{}, "could not decode"},
        RefusalCase{
            "NotASound",
            std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'},
            "could not decode"},
        RefusalCase{"HeaderCutShort", truncated(audio_test::wavBytes({}), 30), "could not decode"},
        RefusalCase{"NoSamples", audio_test::wavBytes({.seconds = 0}), "there are none"},
        RefusalCase{"FourChannels", audio_test::wavBytes({.seconds = 0.1, .channels = 4}),
                    "4 channels"}),
    [](const auto& info) { return info.param.name; });

} // namespace
