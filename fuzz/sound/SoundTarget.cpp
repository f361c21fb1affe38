// Sound clips, decoded as a WAV or Ogg Vorbis resource is: libsndfile tells the format by the
// bytes, whatever the name.
#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "support/ScratchFolder.h"
#include "support/Target.h"

void fuzzing::testOneInput(std::span<const std::uint8_t> input) {
    fuzzing::scratchFolder().write("clip.wav", input);
    engine::Resources resources(fuzzing::scratchFolder().path());
    engine::AudioClip::loadAsset(resources, "clip");
}
