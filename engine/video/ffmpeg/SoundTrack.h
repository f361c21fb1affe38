// The sound of a video file, decoded and resampled to the audio system's interleaved 16-bit
// stereo at its frequency.
#pragma once

#include "engine/video/ffmpeg/MediaTrack.h"
#include "engine/video/TrackCodec.h"

#include <memory>
#include <string>

struct AVFrame;
struct SwrContext;

namespace engine::video {

class SoundTrack final : public SoundSource {
public:
    // None when the file has no sound; `whyNot` says why when it has sound that cannot be
    // decoded.
    static std::unique_ptr<SoundTrack> open(FileBytes bytes, std::string& whyNot);
    ~SoundTrack() override;
    SoundTrack(const SoundTrack&) = delete;
    SoundTrack& operator=(const SoundTrack&) = delete;

    // The next piece of sound into `chunk`, its time from the start of the track.
    TrackStep next(AudioChunk& chunk, std::string& whyNot) override;
    bool rewind(std::string& whyNot) override { return m_track->rewind(whyNot); }

private:
    explicit SoundTrack(std::unique_ptr<MediaTrack> track);

    std::unique_ptr<MediaTrack> m_track;
    AVFrame* m_decoded = nullptr;
    SwrContext* m_resample = nullptr;
};

} // namespace engine::video
