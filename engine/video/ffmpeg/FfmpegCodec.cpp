// The video codec library's entry: FFmpeg's demuxers and decoders behind the engine's seam.
#include "engine/video/ffmpeg/PictureTrack.h"
#include "engine/video/ffmpeg/SoundTrack.h"
#include "engine/video/TrackCodec.h"

namespace engine::video {
namespace {

// Holds no state, so one const instance can serve every caller; each call hands the file to a
// track with its own demuxer and decoder.
class FfmpegCodec final : public TrackCodec {
public:
    std::unique_ptr<PictureSource> openPictures(FileBytes bytes,
                                                std::string& whyNot) const override {
        return PictureTrack::open(std::move(bytes), whyNot);
    }
    std::unique_ptr<SoundSource> openSound(FileBytes bytes, std::string& whyNot) const override {
        return SoundTrack::open(std::move(bytes), whyNot);
    }
};

} // namespace
} // namespace engine::video

// C linkage keeps the symbol name unmangled, and default visibility exports it even from a library
// built with hidden symbols.
extern "C" __attribute__((visibility("default"))) const engine::video::TrackCodec*
orv_video_track_codec() {
    static const engine::video::FfmpegCodec codec;
    return &codec;
}
