// Decodes one video clip on a worker thread of its own, a few pictures and half a second of
// sound ahead of the frame thread's clock, and hands the frame thread the picture due at its
// clock and the sound it will soon need.
//
// A caller that waits (lockstep) is never handed an older picture because the worker was
// slow, nor short of sound: it waits for them, so two runs that ask at the same clocks get the
// same pictures whatever the machine's load. The wait is bounded (kLongestWait), so that a
// stuck decoder never holds the game.
//
// Thread safety: every public call belongs to the frame thread; the worker is private.
#pragma once

#include "engine/video/DecodedMedia.h"
#include "engine/video/TrackCodec.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class Resources;
}

namespace engine::video {

class VideoDecoder {
public:
    static constexpr std::size_t kPicturesAhead = 4;
    static constexpr double kSoundAhead = 0.5;
    static constexpr std::chrono::seconds kLongestWait{2};

    struct Options {
        bool loop = false;
        bool sound = true;
    };
    enum class State { Preparing, Ready, Failed };
    // What the worker has done, for the player's measurements.
    struct Stats {
        int decoded = 0;
        int dropped = 0;
        double decodeSeconds = 0;
    };

    // Starts the worker, which reads `path` from `resources`, opens it and decodes its first
    // picture. `resources` must outlive the decoder.
    VideoDecoder(const Resources& resources, std::string path, Options options);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Preparing until the first picture is decoded; a lockstep caller waits for that.
    State state(bool lockstep);
    // Why it failed.
    std::string error() const;
    bool hasSound() const;

    // The picture due at `time` on the clip's timeline: the last one whose time has come,
    // none before the first. Pictures passed over on the way were dropped. A lockstep caller
    // waits until the picture after it has been decoded, or the clip has ended. The picture
    // stays valid until the next call.
    const VideoFrame* pictureAt(double time, bool lockstep);
    // The clip does not loop and its last picture has been shown for its whole time.
    bool endedAt(double time);
    // Hands `use` every piece of sound decoded so far, in order. A lockstep caller first
    // waits until sound up to `until` has been decoded, or the sound has ended.
    void takeSound(double until, bool lockstep, const std::function<void(const AudioChunk&)>& use);

    Stats stats();

private:
    using Lock = std::unique_lock<std::mutex>;

    void work();
    bool open(std::string& whyNot);
    void decodePicture(Lock& lock);
    void decodeSound(Lock& lock);
    bool wantsPicture() const;
    bool wantsSound() const;
    // Waits until `ready` holds or the bound has passed; false if it passed.
    template <class Ready> bool waitFor(Lock& lock, Ready ready);

    const Resources& m_resources;
    const std::string m_path;
    const Options m_options;

    // The worker's own.
    std::unique_ptr<PictureSource> m_pictures;
    std::unique_ptr<SoundSource> m_sound;
    std::size_t m_soundPass = 0;
    double m_lastPictureInPass = -1;

    // Shared, under the mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_wakeWorker;
    std::condition_variable m_decoded;
    bool m_quit = false;
    State m_state = State::Preparing;
    std::string m_error;
    bool m_hasSound = false;
    double m_clock = 0;
    double m_frameSeconds = 0;
    std::deque<std::unique_ptr<VideoFrame>> m_ready;
    std::vector<std::unique_ptr<VideoFrame>> m_free;
    bool m_picturesEnded = false;
    // Where each pass of a looping clip starts on the timeline; the pictures set them.
    std::vector<double> m_passStarts{0.0};
    std::deque<AudioChunk> m_soundReady;
    double m_soundDecodedTo = 0;
    bool m_soundEnded = false;
    Stats m_stats;

    // The frame thread's own.
    std::unique_ptr<VideoFrame> m_shown;

    std::thread m_worker;
};

} // namespace engine::video
