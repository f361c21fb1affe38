// The pictures of a video file, decoded and turned into RGBA at the file's own size.
#pragma once

#include "engine/video/ffmpeg/MediaTrack.h"
#include "engine/video/TrackCodec.h"

#include <memory>
#include <string>

struct AVFrame;
struct SwsContext;

namespace engine::video {

class PictureTrack final : public PictureSource {
public:
    // None, with the reason, when the file has no pictures FFmpeg can decode.
    static std::unique_ptr<PictureTrack> open(FileBytes bytes, std::string& whyNot);
    ~PictureTrack() override;
    PictureTrack(const PictureTrack&) = delete;
    PictureTrack& operator=(const PictureTrack&) = delete;

    TrackStep next(VideoFrame& frame, std::string& whyNot) override;
    bool rewind(std::string& whyNot) override { return m_track->rewind(whyNot); }

    int width() const;
    int height() const;
    double frameSeconds() const override { return 1.0 / m_track->frameRate(); }

private:
    explicit PictureTrack(std::unique_ptr<MediaTrack> track);

    std::unique_ptr<MediaTrack> m_track;
    AVFrame* m_decoded = nullptr;
    SwsContext* m_convert = nullptr;
};

} // namespace engine::video
