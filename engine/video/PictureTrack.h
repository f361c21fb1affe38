// The pictures of a video file, decoded and turned into RGBA at the file's own size.
#pragma once

#include "engine/video/DecodedMedia.h"
#include "engine/video/MediaTrack.h"

#include <memory>
#include <string>

struct AVFrame;
struct SwsContext;

namespace engine::video {

class PictureTrack {
public:
    // None, with the reason, when the file has no pictures FFmpeg can decode.
    static std::unique_ptr<PictureTrack> open(FileBytes bytes, std::string& whyNot);
    ~PictureTrack();
    PictureTrack(const PictureTrack&) = delete;
    PictureTrack& operator=(const PictureTrack&) = delete;

    // The next picture into `frame` (its buffer reused when it is the right size), its time
    // from the start of the track.
    MediaTrack::Next next(VideoFrame& frame, std::string& whyNot);
    bool rewind(std::string& whyNot) { return m_track->rewind(whyNot); }

    int width() const;
    int height() const;
    // How long a picture shows: the last one's time on screen.
    double frameSeconds() const { return 1.0 / m_track->frameRate(); }

private:
    explicit PictureTrack(std::unique_ptr<MediaTrack> track);

    std::unique_ptr<MediaTrack> m_track;
    AVFrame* m_decoded = nullptr;
    SwsContext* m_convert = nullptr;
};

} // namespace engine::video
