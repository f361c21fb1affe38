// What turns a clip's bytes into pictures and sound, behind a seam. On the desktop it is
// FFmpeg in a library of its own (engine/video/ffmpeg), loaded the first time a clip is
// opened: FFmpeg's libraries pull in over a hundred more, which would cost every start of the
// app tens of milliseconds and tens of megabytes though most runs show no video. Builds that
// cannot load libraries (the fuzz targets, the web) link it in.
#pragma once

#include "engine/video/DecodedMedia.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::video {

using FileBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// What reading a track's next frame gave.
enum class TrackStep { Frame, End, Failed };

// The pictures of a clip, decoded to RGBA at the clip's own size.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // The next picture into `frame` (its buffer reused when it is the right size), its time
    // from the start of the track.
    virtual TrackStep next(VideoFrame& frame, std::string& whyNot) = 0;
    // Back to the first picture; false, with the reason, when the clip cannot seek.
    virtual bool rewind(std::string& whyNot) = 0;
    // How long a picture shows: the last one's time on screen.
    virtual double frameSeconds() const = 0;
};

// The sound of a clip, as the audio system's interleaved 16-bit stereo at its frequency.
class SoundSource {
public:
    virtual ~SoundSource() = default;
    virtual TrackStep next(AudioChunk& chunk, std::string& whyNot) = 0;
    virtual bool rewind(std::string& whyNot) = 0;
};

class TrackCodec {
public:
    // None, with the reason, when the bytes hold no pictures it can decode.
    virtual std::unique_ptr<PictureSource> openPictures(FileBytes bytes,
                                                        std::string& whyNot) const = 0;
    // None when the clip has no sound; `whyNot` says why when it has sound it cannot decode.
    virtual std::unique_ptr<SoundSource> openSound(FileBytes bytes, std::string& whyNot) const = 0;

protected:
    ~TrackCodec() = default;
};

// The codec, loaded at the first call from any thread; none, with the reason, when it cannot
// be. It stays loaded for the rest of the process.
const TrackCodec* trackCodec(std::string& whyNot);

} // namespace engine::video

// The codec library's one entry point.
extern "C" const engine::video::TrackCodec* orv_video_track_codec();
