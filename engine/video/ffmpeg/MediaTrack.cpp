/*
 * Reads a media file from memory through FFmpeg and gives out the decoded frames of one of its
 * tracks. Opening runs in a fixed order: custom input, demuxer, choice of stream, decoder; a
 * failure at any step drops the half-built track, whose destructor frees whatever exists. After
 * that, packets are pulled from the demuxer only when the decoder asks for more. Rewinding moves
 * the demuxer and clears the decoder, so both start again together.
 */
#include "engine/video/ffmpeg/MediaTrack.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

namespace engine::video {
namespace {

constexpr int kReadBufferBytes = 64 * 1024;

} // namespace

std::string ffmpegError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The file's bytes as FFmpeg's input: read and seek over memory.
struct MediaTrack::Reader {
    FileBytes bytes;
    std::int64_t at = 0;

    // Gives at most what is left: with 100 bytes remaining, a request for 65536 returns 100 and
    // the next one AVERROR_EOF. FFmpeg expects that code at the end, not a count of 0.
    static int read(void* opaque, std::uint8_t* into, int size) {
        auto& self = *static_cast<Reader*>(opaque);
        const auto left = std::int64_t(self.bytes->size()) - self.at;
        const auto count = int(std::min<std::int64_t>(left, size));
        if (count <= 0) {
            return AVERROR_EOF;
        }
        std::memcpy(into, self.bytes->data() + self.at, std::size_t(count));
        self.at += count;
        return count;
    }

    // Returns the new position, or -1 with the position unchanged. In a file of 1000 bytes,
    // SEEK_END with -100 lands on 900. Landing exactly on the size is allowed, and the next read
    // then reports the end.
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
        auto& self = *static_cast<Reader*>(opaque);
        const auto size = std::int64_t(self.bytes->size());
        // AVSEEK_FORCE is only a hint that may be combined with the mode, so it is masked off
        // before comparing. AVSEEK_SIZE asks for the length and must not move the position.
        switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return size;
        case SEEK_SET:
            break;
        case SEEK_CUR:
            offset += self.at;
            break;
        case SEEK_END:
            offset += size;
            break;
        default:
            return -1;
        }
        if (offset < 0 || offset > size) {
            return -1;
        }
        self.at = offset;
        return offset;
    }
};

std::unique_ptr<MediaTrack> MediaTrack::open(FileBytes bytes, Kind kind, std::string& whyNot) {
    // FFmpeg would write its own diagnostics of a damaged file to the standard error; the
    // player logs why a clip cannot play instead.
    [[maybe_unused]] static const bool quiet = [] {
        // The log level is global to the process; the static initialiser sets it once, at the
        // first open, even if two threads open tracks together.
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    std::unique_ptr<MediaTrack> track(new MediaTrack);
    if (!track->openFile(std::move(bytes), whyNot) || !track->openDecoder(kind, whyNot)) {
        return nullptr;
    }
    return track;
}

bool MediaTrack::openFile(FileBytes bytes, std::string& whyNot) {
    // The I/O context keeps a raw pointer to the reader, so the reader lives on the heap and must
    // outlast the context.
    m_reader = std::make_unique<Reader>(Reader{std::move(bytes)});
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kReadBufferBytes));
    m_io = buffer == nullptr ? nullptr
                             : avio_alloc_context(buffer, kReadBufferBytes, 0, m_reader.get(),
                                                  &Reader::read, nullptr, &Reader::seek);
    m_format = avformat_alloc_context();
    m_packet = av_packet_alloc();
    if (m_io == nullptr || m_format == nullptr || m_packet == nullptr) {
        // Once the I/O context exists it holds the buffer, which the destructor frees; only
        // without a context must the buffer be freed here.
        av_free(m_io == nullptr ? buffer : nullptr);
        whyNot = "out of memory";
        return false;
    }
    m_format->pb = m_io;
    // Tells FFmpeg that the I/O context belongs to the caller, so closing the format leaves it for
    // the destructor to free.
    m_format->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (const int error = avformat_open_input(&m_format, nullptr, nullptr, nullptr); error < 0) {
        // A failed open frees the context.
        whyNot = "not a video file FFmpeg reads (" + ffmpegError(error) + ")";
        return false;
    }
    if (const int error = avformat_find_stream_info(m_format, nullptr); error < 0) {
        whyNot = "its tracks cannot be read (" + ffmpegError(error) + ")";
        return false;
    }
    return true;
}

bool MediaTrack::openDecoder(Kind kind, std::string& whyNot) {
    const AVMediaType type = kind == Kind::Picture ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO;
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(m_format, type, -1, -1, &decoder, 0);
    if (index < 0) {
        if (kind == Kind::Picture) {
            whyNot = index == AVERROR_DECODER_NOT_FOUND ? "no decoder for its pictures"
                                                        : "it has no pictures";
        }
        return false;
    }
    m_stream = m_format->streams[index];
    // Only this track's packets are wanted; the demuxer skips the others cheaply.
    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        m_format->streams[i]->discard = int(i) == index ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
    m_codec = avcodec_alloc_context3(decoder);
    if (m_codec == nullptr) {
        whyNot = "out of memory";
        return false;
    }
    int error = avcodec_parameters_to_context(m_codec, m_stream->codecpar);
    // One thread: the track already has a worker of its own, and the frame thread's cores
    // are the game's.
    m_codec->thread_count = 1;
    // Opening the decoder is tried only if the parameters were copied; either failure ends in the
    // same message below.
    if (error >= 0) {
        error = avcodec_open2(m_codec, decoder, nullptr);
    }
    if (error < 0) {
        whyNot = std::string("its ") + decoder->name + " track cannot be decoded (" +
                 ffmpegError(error) + ")";
        return false;
    }
    return true;
}

// The format is closed before the I/O context it reads through. The buffer is freed through the
// context because FFmpeg may have replaced the one first allocated, and avio_context_free does not
// free it. Each of these calls accepts a null pointer, which a failed open can leave.
MediaTrack::~MediaTrack() {
    avcodec_free_context(&m_codec);
    av_packet_free(&m_packet);
    avformat_close_input(&m_format);
    if (m_io != nullptr) {
        av_freep(&m_io->buffer);
    }
    avio_context_free(&m_io);
}

MediaTrack::Next MediaTrack::next(AVFrame* frame, std::string& whyNot) {
    // The decoder is asked first and fed only when it answers EAGAIN, since one packet may yield
    // no frame or several, and frames may come out later than their packets.
    for (;;) {
        const int received = avcodec_receive_frame(m_codec, frame);
        if (received == 0) {
            return Next::Frame;
        }
        if (received == AVERROR_EOF) {
            return Next::End;
        }
        if (received != AVERROR(EAGAIN)) {
            whyNot = "decoding failed (" + ffmpegError(received) + ")";
            return Next::Failed;
        }
        // A read error past the headers is a truncated or damaged file: what was read plays.
        if (av_read_frame(m_format, m_packet) < 0) {
            // A null packet starts draining: the decoder hands out the frames it still holds, then
            // answers AVERROR_EOF, which becomes End.
            avcodec_send_packet(m_codec, nullptr);
            continue;
        }
        if (m_packet->stream_index == m_stream->index) {
            avcodec_send_packet(m_codec, m_packet);
        }
        av_packet_unref(m_packet);
    }
}

// Subtracts the stream's start, so a track whose stamps begin late still begins at 0. With a time
// base of 1/90000, a start of 9000 and a stamp of 99000, the result is 90000 / 90000 = 1 second.
double MediaTrack::secondsOf(const AVFrame* frame) const {
    std::int64_t stamp = frame->best_effort_timestamp;
    if (stamp == AV_NOPTS_VALUE) {
        stamp = 0;
    }
    const std::int64_t start = m_stream->start_time == AV_NOPTS_VALUE ? 0 : m_stream->start_time;
    return double(stamp - start) * av_q2d(m_stream->time_base);
}

bool MediaTrack::rewind(std::string& whyNot) {
    const std::int64_t start = m_stream->start_time == AV_NOPTS_VALUE ? 0 : m_stream->start_time;
    if (const int error = av_seek_frame(m_format, m_stream->index, start, AVSEEK_FLAG_BACKWARD);
        error < 0) {
        whyNot = "it cannot go back to its start (" + ffmpegError(error) + ")";
        return false;
    }
    // Drops frames held from before the seek and ends the draining state; without it a decoder
    // that had reached End would take no more packets.
    avcodec_flush_buffers(m_codec);
    return true;
}

double MediaTrack::frameRate() const {
    const AVRational rate = av_guess_frame_rate(m_format, m_stream, nullptr);
    // The fallback of 30 also keeps the rate above zero for callers that divide by it.
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
}

} // namespace engine::video
