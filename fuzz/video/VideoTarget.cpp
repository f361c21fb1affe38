// Video files, decoded as the player does in lockstep: the first picture, then the pictures
// and the sound of the first second.
#include "engine/resources/Resources.h"
#include "engine/video/VideoDecoder.h"
#include "support/ScratchFolder.h"
#include "support/Target.h"

namespace {

constexpr double kSecondsPlayed = 1.0;
constexpr double kFrameSeconds = 1.0 / 30;

} // namespace

void fuzzing::testOneInput(std::span<const std::uint8_t> input) {
    const ScratchFolder& folder = scratchFolder();
    folder.write("clip.mp4", input);
    const engine::Resources resources(folder.path());
    engine::video::VideoDecoder decoder(resources, "clip", {});
    if (decoder.state(true) != engine::video::VideoDecoder::State::Ready) {
        return;
    }
    for (double time = 0; time < kSecondsPlayed && !decoder.endedAt(time); time += kFrameSeconds) {
        decoder.pictureAt(time, true);
        decoder.takeSound(time + kFrameSeconds, true, [](const engine::video::AudioChunk&) {});
    }
}
