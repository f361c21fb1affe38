#include "AudioTest.h"

#include "SoundAnalysis.h"
#include "support/Logged.h"

#include <algorithm>
#include <unistd.h>

namespace audio_test {
namespace {

std::filesystem::path scratchFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    std::ranges::replace(name, '/', '-');
    return std::filesystem::temp_directory_path() /
           ("orv-audio-" + std::to_string(::getpid()) + "-" + name);
}

} // namespace

AudioTest::AudioTest()
    : scratch(scratchFolder()), sounds(scratch), m_warningsFrom(engine::Log::nextSequence()) {
    std::filesystem::create_directories(scratch);
}

AudioTest::~AudioTest() {
    std::error_code ignored;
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
        frames(1);
        const std::vector<float> left = channelOf(audio().lastMix(), 0);
        heard.insert(heard.end(), left.begin(), left.end());
    }
    return heard;
}

std::vector<std::string> AudioTest::takeWarnings() {
    std::vector<std::string> warnings =
        testing_support::logged(engine::LogLevel::Warning, m_warningsFrom);
    m_warningsFrom = engine::Log::nextSequence();
    return warnings;
}

} // namespace audio_test
