/*
 * Turns the decoded frames of a picture track into tightly packed RGBA pictures with their times.
 * One FFmpeg frame is reused for each decode and released after conversion, while the scaler is
 * kept between pictures and rebuilt only when the input's size or format changes.
 */
#include "engine/video/ffmpeg/PictureTrack.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace engine::video {

std::unique_ptr<PictureTrack> PictureTrack::open(FileBytes bytes, std::string& whyNot) {
    std::unique_ptr<MediaTrack> track =
        MediaTrack::open(std::move(bytes), MediaTrack::Kind::Picture, whyNot);
    if (!track) {
        return nullptr;
    }
    const AVCodecContext& codec = track->codec();
    if (codec.width <= 0 || codec.height <= 0) {
        whyNot = "its pictures have no size";
        return nullptr;
    }
    std::unique_ptr<PictureTrack> pictures(new PictureTrack(std::move(track)));
    // The constructor cannot report a failed allocation, so it is checked here, before anyone can
    // call next().
    if (pictures->m_decoded == nullptr) {
        whyNot = "out of memory";
        return nullptr;
    }
    return pictures;
}

PictureTrack::PictureTrack(std::unique_ptr<MediaTrack> track)
    : m_track(std::move(track)), m_decoded(av_frame_alloc()) {}

PictureTrack::~PictureTrack() {
    sws_freeContext(m_convert);
    av_frame_free(&m_decoded);
}

int PictureTrack::width() const {
    return m_track->codec().width;
}

int PictureTrack::height() const {
    return m_track->codec().height;
}

MediaTrack::Next PictureTrack::next(VideoFrame& frame, std::string& whyNot) {
    const MediaTrack::Next got = m_track->next(m_decoded, whyNot);
    if (got != MediaTrack::Next::Frame) {
        return got;
    }
    // Every picture is given at the track's size, so that the texture showing them never
    // changes; a stream that changes size mid-way is scaled back to it.
    const int width = this->width();
    const int height = this->height();
    // Reuses the scaler while its parameters match; otherwise it frees the old one and returns a
    // new one, so the result must replace m_convert, null included.
    m_convert = sws_getCachedContext(m_convert, m_decoded->width, m_decoded->height,
                                     AVPixelFormat(m_decoded->format), width, height,
                                     AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (m_convert == nullptr) {
        av_frame_unref(m_decoded);
        whyNot = "its pictures cannot be turned into RGBA";
        return MediaTrack::Next::Failed;
    }
    // The time is read before the frame is released, as releasing it resets its stamps.
    frame.time = m_track->secondsOf(m_decoded);
    frame.width = width;
    frame.height = height;
    // Four bytes a pixel with no padding between rows: 1920 by 1080 takes 8294400 bytes, with a
    // pitch of 7680. A caller that passes the same VideoFrame again lets its storage be reused.
    frame.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    std::uint8_t* planes[] = {frame.rgba.data()};
    const int pitches[] = {width * 4};
    sws_scale(m_convert, m_decoded->data, m_decoded->linesize, 0, m_decoded->height, planes,
              pitches);
    av_frame_unref(m_decoded);
    return MediaTrack::Next::Frame;
}

} // namespace engine::video
