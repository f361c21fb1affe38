// One track of a video file held in memory, with its decoder: the pictures or the sound. Each
// track reads the file through a demuxer of its own, so neither waits for the other's packets
// however the file interleaves them. Used by one thread at a time.
#pragma once

#include "engine/video/TrackCodec.h"

#include <cstdint>
#include <memory>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVIOContext;
struct AVPacket;
struct AVStream;

namespace engine::video {

class MediaTrack {
public:
    enum class Kind { Picture, Sound };
    using Next = TrackStep;

    // None, with the reason in `whyNot`, when the bytes are not a file FFmpeg reads, or hold no
    // track of that kind it can decode (`whyNot` stays empty for that: a video without sound
    // is no fault).
    static std::unique_ptr<MediaTrack> open(FileBytes bytes, Kind kind, std::string& whyNot);
    ~MediaTrack();
    MediaTrack(const MediaTrack&) = delete;
    MediaTrack& operator=(const MediaTrack&) = delete;

    // The next decoded frame into `frame`; End after the last one. A damaged packet is
    // skipped, as players do, so only a fault of the decoder itself is Failed.
    Next next(AVFrame* frame, std::string& whyNot);
    // Seconds from the start of the track to a frame that `next` gave.
    double secondsOf(const AVFrame* frame) const;
    // Back to the first frame; false, with the reason, when the file cannot seek.
    bool rewind(std::string& whyNot);

    const AVCodecContext& codec() const { return *m_codec; }
    // Pictures a second, as the file gives or suggests it.
    double frameRate() const;

private:
    MediaTrack() = default;
    bool openFile(FileBytes bytes, std::string& whyNot);
    bool openDecoder(Kind kind, std::string& whyNot);

    struct Reader;
    std::unique_ptr<Reader> m_reader;
    AVIOContext* m_io = nullptr;
    AVFormatContext* m_format = nullptr;
    AVStream* m_stream = nullptr;
    AVCodecContext* m_codec = nullptr;
    AVPacket* m_packet = nullptr;
};

// FFmpeg's words for an error code.
std::string ffmpegError(int code);

} // namespace engine::video
