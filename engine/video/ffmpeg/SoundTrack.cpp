/*
 * Decodes a sound track and resamples each decoded frame into one chunk in the audio system's
 * format. The resampler is set up once from the decoder's layout, format and rate, and it may hold
 * samples back between calls, so a chunk's length need not follow exactly from its frame's.
 */
#include "engine/video/ffmpeg/SoundTrack.h"

#include "engine/audio/AudioSystem.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

namespace engine::video {

std::unique_ptr<SoundTrack> SoundTrack::open(FileBytes bytes, std::string& whyNot) {
    std::unique_ptr<MediaTrack> track =
        MediaTrack::open(std::move(bytes), MediaTrack::Kind::Sound, whyNot);
    if (!track) {
        return nullptr;
    }
    const AVCodecContext& codec = track->codec();
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    AVChannelLayout input{};
    av_channel_layout_copy(&input, &codec.ch_layout);
    SwrContext* resample = nullptr;
    const int made =
        swr_alloc_set_opts2(&resample, &stereo, AV_SAMPLE_FMT_S16, AudioSystem::frequency(), &input,
                            codec.sample_fmt, codec.sample_rate, 0, nullptr);
    // The resampler has its own copy of the layout by now, so this one is released whether or not
    // the setup worked.
    av_channel_layout_uninit(&input);
    if (made < 0 || swr_init(resample) < 0) {
        swr_free(&resample);
        whyNot = "its sound cannot be resampled";
        return nullptr;
    }
    std::unique_ptr<SoundTrack> sound(new SoundTrack(std::move(track)));
    // Handed over before the check below, so that the destructor frees the resampler if the frame
    // could not be allocated.
    sound->m_resample = resample;
    if (sound->m_decoded == nullptr) {
        whyNot = "out of memory";
        return nullptr;
    }
    return sound;
}

SoundTrack::SoundTrack(std::unique_ptr<MediaTrack> track)
    : m_track(std::move(track)), m_decoded(av_frame_alloc()) {}

SoundTrack::~SoundTrack() {
    swr_free(&m_resample);
    av_frame_free(&m_decoded);
}

MediaTrack::Next SoundTrack::next(AudioChunk& chunk, std::string& whyNot) {
    const MediaTrack::Next got = m_track->next(m_decoded, whyNot);
    if (got != MediaTrack::Next::Frame) {
        return got;
    }
    chunk.time = m_track->secondsOf(m_decoded);
    // An upper bound in sample frames, counting what the resampler still holds; the chunk is sized
    // for it first and trimmed to the real count afterwards.
    const int room = swr_get_out_samples(m_resample, m_decoded->nb_samples);
    chunk.samples.resize(std::size_t(std::max(room, 0)) * AudioSystem::channels());
    auto* out = reinterpret_cast<std::uint8_t*>(chunk.samples.data());
    // The output is interleaved, so a single plane pointer is enough for both channels.
    const int made =
        swr_convert(m_resample, &out, room, const_cast<const std::uint8_t**>(m_decoded->data),
                    m_decoded->nb_samples);
    av_frame_unref(m_decoded);
    if (made < 0) {
        whyNot = "its sound cannot be resampled (" + ffmpegError(made) + ")";
        return MediaTrack::Next::Failed;
    }
    // The count made is per channel: 1000 sample frames in stereo keep 2000 values. A count of 0
    // leaves an empty chunk, still returned as Frame.
    chunk.samples.resize(std::size_t(made) * AudioSystem::channels());
    return MediaTrack::Next::Frame;
}

} // namespace engine::video
