// A running engine whose sound is mixed in step with the frames, with a scratch resource
// folder for the tones a test writes, and ears: the left channel of what the frames mixed.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"
#include "ToneFiles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace audio_test {

class AudioTest : public testing_support::EngineTest {
protected:
    AudioTest();
    ~AudioTest() override;

    // A tone written as sounds/<name>.wav and loaded as a clip.
    engine::AssetRef<engine::AudioClip> clip(const std::string& name, const Tone& tone = {});
    engine::AudioSource& source(const std::string& objectName = "Speaker");
    // The left channel of `count` frames' mix.
    std::vector<float> listen(int count);
    // The warning lines logged since the fixture began, or since the last call.
    std::vector<std::string> takeWarnings();

    engine::AudioSystem& audio() { return engine::Engine::audio(); }

    std::filesystem::path scratch;
    engine::Resources sounds;

private:
    std::uint64_t m_warningsFrom;
};

} // namespace audio_test
