/*
 * Implements the fixture that writes tones into a scratch folder, loads them as clips and gathers
 * what the frames mix. The folder lives as long as the fixture.
 */
#include "AudioTest.h"

#include "SoundAnalysis.h"
#include "support/Logged.h"
#include "support/ScratchFolder.h"

namespace audio_test {

AudioTest::AudioTest()
    : scratch(testing_support::scratchFolder("audio")), sounds(scratch),
      m_warningsFrom(engine::Log::nextSequence()) {
    std::filesystem::create_directories(scratch);
}

AudioTest::~AudioTest() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::filesystem::remove_all(scratch, ignored);
}

engine::AssetRef<engine::AudioClip> AudioTest::clip(const std::string& name, const Tone& tone) {
    writeWav(scratch / "sounds" / (name + ".wav"), tone);
    return sounds.load<engine::AudioClip>("sounds/" + name);
}

engine::AudioSource& AudioTest::source(const std::string& objectName) {
    return object(objectName).addComponent<engine::AudioSource>();
}

std::vector<float> AudioTest::listen(int count) {
    std::vector<float> heard;
    for (int i = 0; i < count; ++i) {
        // One frame at a time, because lastMix() holds only the latest frame and earlier ones
        // would be lost.
        frames(1);
        const std::vector<float> left = channelOf(audio().lastMix(), 0);
        heard.insert(heard.end(), left.begin(), left.end());
    }
    return heard;
}

std::vector<std::string> AudioTest::takeWarnings() {
    std::vector<std::string> warnings =
        testing_support::logged(engine::LogLevel::Warning, m_warningsFrom);
    // Moving the mark on keeps warnings already handed out from being returned again.
    m_warningsFrom = engine::Log::nextSequence();
    return warnings;
}

} // namespace audio_test
