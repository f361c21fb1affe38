/*
 * Runs one worker that decodes pictures and sound into queues which the frame thread empties.
 * work() opens the clip, decodes a first picture, then chooses between picture, sound and sleep on
 * each round. Queues, clock and state sit behind m_mutex, which the worker gives up while it reads
 * a track, so that a decode does not hold the frame thread. pictureAt() and takeSound() move the
 * clock and wake the worker through m_wakeWorker; finished work is announced through m_decoded, on
 * which lockstep callers wait. Used pictures return through m_free so their buffers can be filled
 * again.
 */
#include "engine/video/VideoDecoder.h"

#include "engine/audio/AudioSystem.h"
#include "engine/resources/Resources.h"

namespace engine::video {
namespace {

// A clock that has reached a picture's time within this counts as at it: frame times summed
// in floating point land a hair short of the exact multiples pictures sit on.
constexpr double kClockTolerance = 1e-6;

using Clock = std::chrono::steady_clock;

// Samples are divided by channels first: 9,600 stereo samples are 4,800 frames, which at a
// frequency of 48,000 last 0.1 s.
double secondsOf(const AudioChunk& chunk) {
    return double(chunk.samples.size() / AudioSystem::channels()) / AudioSystem::frequency();
}

} // namespace

// m_worker is the last member declared, so the others are constructed before the thread starts
// using them.
VideoDecoder::VideoDecoder(const Resources& resources, std::string path, Options options)
    : m_resources(resources), m_path(std::move(path)), m_options(options),
      m_worker([this] { work(); }) {}

VideoDecoder::~VideoDecoder() {
    {
        // The worker tests m_quit and goes to sleep under this same lock, so the wake-up cannot
        // fall between the two and be lost.
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wakeWorker.notify_one();
    m_worker.join();
}

template <class Ready> bool VideoDecoder::waitFor(Lock& lock, Ready ready) {
    return m_decoded.wait_until(lock, Clock::now() + kLongestWait, ready);
}

VideoDecoder::State VideoDecoder::state(bool lockstep) {
    Lock lock(m_mutex);
    if (lockstep) {
        waitFor(lock, [this] { return m_state != State::Preparing; });
    }
    return m_state;
}

std::string VideoDecoder::error() const {
    const std::lock_guard lock(m_mutex);
    return m_error;
}

bool VideoDecoder::hasSound() const {
    const std::lock_guard lock(m_mutex);
    return m_hasSound;
}

const VideoFrame* VideoDecoder::pictureAt(double time, bool lockstep) {
    Lock lock(m_mutex);
    m_clock = time;
    m_wakeWorker.notify_one();
    // The first picture is due at once, wherever its track puts it.
    const auto due = [&] {
        return !m_ready.empty() && (!m_shown || m_ready.front()->time <= time + kClockTolerance);
    };
    for (;;) {
        bool passed = false;
        while (due()) {
            if (m_shown) {
                // Counts a picture taken and passed over in the same sweep, not the one left from
                // an earlier call. With 0 s showing and 0.04, 0.08 and 0.12 queued, a clock of 0.1
                // shows 0.08 and counts 0.04 as dropped.
                m_stats.dropped += passed ? 1 : 0;
                m_free.push_back(std::move(m_shown));
            }
            m_shown = std::move(m_ready.front());
            m_ready.pop_front();
            passed = true;
            m_wakeWorker.notify_one();
        }
        // A picture still queued here is not due yet, which proves that the shown one is the
        // latest for this time.
        if (!lockstep || !m_ready.empty() || m_picturesEnded || m_state == State::Failed) {
            break;
        }
        // The worker, freed by what was taken, is decoding the next picture.
        if (!waitFor(lock, [this] {
                return !m_ready.empty() || m_picturesEnded || m_state == State::Failed;
            })) {
            break;
        }
    }
    return m_shown.get();
}

bool VideoDecoder::endedAt(double time) {
    const std::lock_guard lock(m_mutex);
    if (m_state == State::Failed) {
        return true;
    }
    // The last picture gets its full time: one due at 9.96 s and lasting 0.04 s ends the clip at
    // 10.0 s.
    return m_picturesEnded && m_ready.empty() &&
           (!m_shown || time + kClockTolerance >= m_shown->time + m_frameSeconds);
}

void VideoDecoder::takeSound(double until, bool lockstep,
                             const std::function<void(const AudioChunk&)>& use) {
    std::deque<AudioChunk> taken;
    {
        Lock lock(m_mutex);
        // The worker decodes sound only to kSoundAhead past the clock, so the clock must be high
        // enough for `until` to be reached. With a clock of 2.0, asking for 3.0 raises it to 2.5.
        m_clock = std::max(m_clock, until - kSoundAhead);
        m_wakeWorker.notify_one();
        if (lockstep) {
            waitFor(lock, [&] {
                return !m_hasSound || m_soundEnded || m_soundDecodedTo >= until ||
                       m_state == State::Failed;
            });
        }
        // The swap empties the queue under the lock; `use` then runs without it, so the worker can
        // go on decoding.
        taken.swap(m_soundReady);
    }
    m_wakeWorker.notify_one();
    for (const AudioChunk& chunk : taken) {
        use(chunk);
    }
}

VideoDecoder::Stats VideoDecoder::stats() {
    const std::lock_guard lock(m_mutex);
    return m_stats;
}

// Runs on the worker before it takes the lock, and touches only members that are the worker's own
// or constant.
bool VideoDecoder::open(std::string& whyNot) {
    ResourceRead<std::vector<std::uint8_t>> bytes = m_resources.loadBytes(m_path);
    if (!bytes) {
        whyNot = bytes.error();
        return false;
    }
    const TrackCodec* codec = trackCodec(whyNot);
    if (codec == nullptr) {
        return false;
    }
    const auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    m_pictures = codec->openPictures(shared, whyNot);
    if (!m_pictures) {
        return false;
    }
    if (m_options.sound) {
        // Sound that cannot be decoded leaves the pictures playing, silent.
        std::string noSound;
        m_sound = codec->openSound(shared, noSound);
    }
    return true;
}

void VideoDecoder::work() {
    std::string whyNot;
    const bool opened = open(whyNot);
    Lock lock(m_mutex);
    if (!opened) {
        m_error = whyNot;
        m_state = State::Failed;
        m_decoded.notify_all();
        return;
    }
    m_hasSound = m_sound != nullptr;
    m_frameSeconds = m_pictures->frameSeconds();
    while (!m_quit && m_state != State::Failed) {
        // The first picture comes before any sound. After that sound goes first while at least one
        // picture is waiting, and an empty picture queue takes priority again.
        if (m_state == State::Preparing || (wantsPicture() && (!wantsSound() || m_ready.empty()))) {
            decodePicture(lock);
        } else if (wantsSound()) {
            decodeSound(lock);
        } else {
            // The wait needs no condition, because the loop tests everything again after any
            // wake-up.
            m_wakeWorker.wait(lock);
        }
    }
}

bool VideoDecoder::wantsPicture() const {
    return !m_picturesEnded && m_ready.size() < kPicturesAhead;
}

bool VideoDecoder::wantsSound() const {
    // Sound that has finished a pass stops here until the pictures add the next start: with
    // m_soundPass at 1 and one entry in m_passStarts, it waits.
    return m_sound && !m_soundEnded && m_soundPass < m_passStarts.size() &&
           m_soundDecodedTo < m_clock + kSoundAhead;
}

// Entered and left with the lock held, but decodes without it. Meanwhile the frame is in neither
// queue, so only the worker can reach it.
void VideoDecoder::decodePicture(Lock& lock) {
    std::unique_ptr<VideoFrame> frame;
    if (m_free.empty()) {
        frame = std::make_unique<VideoFrame>();
    } else {
        frame = std::move(m_free.back());
        m_free.pop_back();
    }
    const double passStart = m_passStarts.back();
    lock.unlock();
    std::string whyNot;
    const auto began = Clock::now();
    TrackStep got = m_pictures->next(*frame, whyNot);
    const double took = std::chrono::duration<double>(Clock::now() - began).count();
    const double inPass = frame->time;
    bool rewound = false;
    // A pass that gave no picture is not rewound; otherwise a track that ends at once would be
    // rewound for ever.
    if (got == TrackStep::End && m_options.loop && m_lastPictureInPass >= 0) {
        rewound = m_pictures->rewind(whyNot);
    }
    lock.lock();
    switch (got) {
    case TrackStep::Frame:
        frame->time = passStart + inPass;
        m_lastPictureInPass = inPass;
        m_ready.push_back(std::move(frame));
        ++m_stats.decoded;
        m_stats.decodeSeconds += took;
        m_state = State::Ready;
        break;
    case TrackStep::End:
    case TrackStep::Failed:
        m_free.push_back(std::move(frame));
        if (m_state == State::Preparing) {
            m_error = got == TrackStep::Failed ? whyNot : "it holds no picture";
            m_state = State::Failed;
        } else if (rewound) {
            // The next pass starts when the last picture's time is up: a pass from 0 with its last
            // picture at 4.96 s and 0.04 s per picture puts it at 5.0 s.
            m_passStarts.push_back(passStart + m_lastPictureInPass + m_frameSeconds);
            m_lastPictureInPass = -1;
        } else {
            // A fault past the first picture ends the clip where it is, as a damaged file's
            // end would.
            m_picturesEnded = true;
        }
        break;
    }
    m_decoded.notify_all();
}

void VideoDecoder::decodeSound(Lock& lock) {
    const double passStart = m_passStarts[m_soundPass];
    lock.unlock();
    AudioChunk chunk;
    std::string whyNot;
    const TrackStep got = m_sound->next(chunk, whyNot);
    bool rewound = false;
    if (got == TrackStep::End && m_options.loop) {
        rewound = m_sound->rewind(whyNot);
    }
    lock.lock();
    if (got == TrackStep::Frame) {
        chunk.time += passStart;
        // Measured from the chunk's own time, so gaps in the track count as decoded.
        m_soundDecodedTo = chunk.time + secondsOf(chunk);
        m_soundReady.push_back(std::move(chunk));
    } else if (rewound) {
        // The next pass waits for the pictures to say where it starts.
        ++m_soundPass;
    } else {
        // A fault in the sound ends only the sound; the pictures play on.
        m_soundEnded = true;
    }
    m_decoded.notify_all();
}

} // namespace engine::video
