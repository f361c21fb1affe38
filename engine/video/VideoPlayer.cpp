/*
 * Plays a clip by driving a decoder from the frame's update and copying each due picture into one
 * streaming texture. prepare() creates the decoder, and follow() moves the player out of Preparing
 * once the decoder is ready or has failed. becomePrepared() makes the texture and opens the sound
 * stream; startPlaying() fixes time zero, and advance() then fetches picture and sound for each
 * frame until the clip ends. The texture is seen through a UI image's sprite or through a camera
 * plane submitted in lateUpdate(). stop() tears down the decoder and the stream from any state.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Service.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>

namespace engine {
namespace {

// How far ahead of the picture a lockstep run makes sure the sound is queued: more than any
// frame lasts, so the mix at the end of a frame never runs dry.
constexpr double kSoundLead = 0.25;
// A gap in the sound longer than this is not filled with silence.
constexpr long long kLongestGap = AudioSystem::frequency();

} // namespace

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::visitFields(FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("clip", clip);
    fields("isLooping", isLooping);
    fields("playOnAwake", playOnAwake);
    fields("renderMode", renderMode);
    fields("targetCamera", targetCamera);
    fields("targetImage", targetImage);
    fields("aspectRatio", aspectRatio);
    fields("playAudio", playAudio);
}

// Reads prepared() and playing() instead of isPrepared() and isPlaying(), which call follow() and
// may change the state.
void VideoPlayer::visitLiveState(LiveStateVisitor& live) const {
    Behaviour::visitLiveState(live);
    live("isPrepared", prepared());
    live("isPlaying", playing());
    live("hasError", m_state == State::Failed);
    live("error", m_error);
    live("time", float(m_time));
    live("picturesShown", m_measured.shown);
    live("picturesDropped", m_measured.dropped);
}

void VideoPlayer::visitOperations(OperationVisitor& ops) {
    Behaviour::visitOperations(ops);
    ops("prepare", [this] { prepare(); });
    ops("play", [this] { play(); });
    ops("stop", [this] { stop(); });
}

// Decides whether calls to the decoder wait for its worker: they do when the audio system mixes in
// step.
bool VideoPlayer::lockstep() const {
    return service<AudioSystem>().mixesInStep();
}

void VideoPlayer::prepare() {
    // Idle, Ended and Failed fall through and start again with a new decoder, from the beginning
    // of the clip.
    if (m_state == State::Preparing || m_state == State::Prepared || m_state == State::Playing) {
        return;
    }
    stop();
    if (clip.empty()) {
        fail("no clip is set");
        return;
    }
    m_error.clear();
    m_measured = {};
    // The decoder keeps its own constant copy of the options, so a later change of isLooping takes
    // effect only at the next prepare().
    m_decoder = std::make_unique<video::VideoDecoder>(
        service<Resources>(), clip, video::VideoDecoder::Options{isLooping, playAudio});
    m_state = State::Preparing;
}

bool VideoPlayer::isPrepared() {
    follow();
    return prepared();
}

void VideoPlayer::play() {
    if (m_state == State::Playing) {
        return;
    }
    if (m_state == State::Prepared) {
        startPlaying();
        return;
    }
    if (m_state != State::Preparing) {
        prepare();
    }
    // prepare() fails at once when no clip is set, so the state is tested again before the request
    // to play is recorded.
    if (m_state == State::Preparing) {
        m_playWhenPrepared = true;
        // In lockstep this waits for the first picture, so playback can begin within this call.
        follow();
    }
}

bool VideoPlayer::isPlaying() {
    follow();
    return playing();
}

bool VideoPlayer::hasError() {
    follow();
    return m_state == State::Failed;
}

// Ended counts as prepared: the decoder and the texture are still there.
bool VideoPlayer::prepared() const {
    return m_state == State::Prepared || m_state == State::Playing || m_state == State::Ended;
}

// A play() that is still waiting for its first picture already counts as playing.
bool VideoPlayer::playing() const {
    return m_state == State::Playing || (m_state == State::Preparing && m_playWhenPrepared);
}

void VideoPlayer::stop() {
    // A clip that ran to its end has logged its figures in advance(), so only an interrupted one
    // logs here.
    if (m_state == State::Playing) {
        logMeasurements();
    }
    // Destroying the decoder joins its worker, so this can last until the read or decode in
    // progress returns.
    m_decoder.reset();
    m_sound.reset();
    // m_shown points at a picture the decoder owned, so it must go with the decoder. lateUpdate()
    // then draws nothing.
    m_shown = nullptr;
    m_playWhenPrepared = false;
    m_time = 0;
    // A failure outlasts stop(), so that hasError() still reports it after the component is
    // disabled. A new prepare() replaces it.
    if (m_state != State::Failed) {
        m_state = State::Idle;
    }
}

void VideoPlayer::start() {
    if (playOnAwake) {
        play();
    }
}

void VideoPlayer::update() {
    follow();
    if (m_state == State::Playing) {
        advance();
    }
}

void VideoPlayer::lateUpdate() {
    // m_shown is set from the moment the clip is prepared until stop(), so the first picture is
    // drawn before playback and the last one stays after the end.
    if (m_shown != nullptr && renderMode != VideoRenderMode::UiImage) {
        drawCameraPlane();
    }
}

void VideoPlayer::onDisable() {
    stop();
}

void VideoPlayer::follow() {
    if (m_state != State::Preparing) {
        return;
    }
    switch (m_decoder->state(lockstep())) {
    case video::VideoDecoder::State::Preparing:
        return;
    case video::VideoDecoder::State::Failed:
        fail(m_decoder->error());
        return;
    case video::VideoDecoder::State::Ready:
        becomePrepared();
        return;
    }
}

void VideoPlayer::becomePrepared() {
    // The decoder becomes Ready only with a picture queued, and the first picture is due at any
    // clock, so this pointer is not null.
    const video::VideoFrame* first = m_decoder->pictureAt(0, lockstep());
    m_texture = Texture::streaming(first->width, first->height);
    if (!m_texture) {
        fail("no texture for its pictures");
        return;
    }
    m_texture->setResourcePath(clip);
    show(*first);
    if (renderMode == VideoRenderMode::UiImage) {
        if (targetImage) {
            // The sprite is set once; later pictures only replace the pixels of m_texture.
            targetImage->sprite = Sprite::create(m_texture);
        } else {
            Log::warning("VideoPlayer on '{}': renderMode UiImage without a targetImage shows "
                         "nothing",
                         gameObject().path());
        }
    }
    if (playAudio && m_decoder->hasSound()) {
        m_sound = service<AudioSystem>().openStream();
    }
    m_state = State::Prepared;
    if (m_playWhenPrepared) {
        startPlaying();
    }
}

void VideoPlayer::fail(std::string why) {
    Log::error("Video '{}' on '{}' cannot play: {}", clip, gameObject().path(), why);
    // stop() comes first because it clears the state to Idle and destroys the decoder. `why` is
    // held by value, so a message taken from that decoder survives it.
    stop();
    m_error = std::move(why);
    m_state = State::Failed;
}

void VideoPlayer::startPlaying() {
    m_state = State::Playing;
    // The clip's clock is the unscaled time since this moment, so the game's time scale does not
    // affect it.
    m_startedAt = service<Time>().preciseUnscaledTime();
    m_soundQueued = 0;
    if (m_sound) {
        m_sound->play();
    }
    // The first picture and the first sound belong to this frame, so that the sound mixed at
    // its end starts with the picture it draws.
    advance();
}

void VideoPlayer::advance() {
    const bool inStep = lockstep();
    m_time = service<Time>().preciseUnscaledTime() - m_startedAt;
    if (const video::VideoFrame* picture = m_decoder->pictureAt(m_time, inStep);
        picture != nullptr && picture != m_shown) {
        show(*picture);
    }
    // Asks for sound a little past the picture: at 2.0 s it wants everything to 2.25 s, which lies
    // within the half second the decoder works ahead.
    m_decoder->takeSound(m_time + kSoundLead, inStep,
                         [this](const video::AudioChunk& chunk) { queueSound(chunk); });
    const video::VideoDecoder::Stats stats = m_decoder->stats();
    m_measured.decoded = stats.decoded;
    m_measured.dropped = stats.dropped;
    m_measured.decodeSeconds = stats.decodeSeconds;
    if (m_decoder->endedAt(m_time)) {
        logMeasurements();
        // The decoder and the stream are kept here, so sound already queued is not cut off and the
        // last picture stays valid.
        m_state = State::Ended;
    }
}

void VideoPlayer::show(const video::VideoFrame& picture) {
    const auto began = std::chrono::steady_clock::now();
    m_texture->replacePixels(picture.rgba.data(), picture.width * 4);
    // Times only the replacePixels() call, on the frame thread; the decoding time comes from the
    // worker's own figures.
    m_measured.uploadSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ++m_measured.shown;
    m_shown = &picture;
}

void VideoPlayer::queueSound(const video::AudioChunk& chunk) {
    if (!m_sound) {
        return;
    }
    // Each piece goes where its time puts it on the timeline: a gap is filled with silence, an
    // overlap (the start of a looping clip's next pass) is cut off.
    const long long at = std::llround(chunk.time * AudioSystem::frequency());
    const std::size_t channels = AudioSystem::channels();
    // Positions are counted in frames, one sample per channel. With 48,000 queued and a piece at
    // 48,480, 480 frames of silence go in first. After a longer gap the piece follows directly,
    // and the count below still jumps to its place on the timeline.
    if (at > m_soundQueued && at - m_soundQueued <= kLongestGap) {
        const std::vector<std::int16_t> silence(std::size_t(at - m_soundQueued) * channels, 0);
        m_sound->queue(silence);
        m_soundQueued = at;
    }
    const std::size_t frames = chunk.samples.size() / channels;
    // With 1,000 frames queued, a piece of 400 at 900 loses its first 100 and the count becomes
    // 1,300. A piece at 500 lies wholly in the past: the clamp skips all 400 and nothing is added.
    const auto skip = std::size_t(std::clamp<long long>(m_soundQueued - at, 0, (long long)frames));
    m_sound->queue(std::span(chunk.samples).subspan(skip * channels));
    // The maximum keeps the count from moving back after a piece that was skipped whole.
    m_soundQueued = std::max(m_soundQueued, at + (long long)frames);
}

void VideoPlayer::drawCameraPlane() {
    Camera* camera = targetCamera ? targetCamera.get() : Camera::main();
    if (camera == nullptr || !m_texture) {
        return;
    }
    const Rect view = camera->pixelRect();
    const float pictureAspect = float(m_texture->width()) / float(m_texture->height());
    const float viewAspect = view.width / view.height;
    // The picture is stretched over the whole view unless one of the two fits below changes the
    // size.
    Vec2 size(view.width, view.height);
    const bool wider = pictureAspect > viewAspect;
    // A 16:9 picture in an 800 by 800 view is the wider one: FitInside gives 800 by 450 with bars
    // above and below, FitOutside about 1,422 by 800 with the sides cut off.
    if (aspectRatio == VideoAspectRatio::FitInside) {
        size = wider ? Vec2(view.width, view.width / pictureAspect)
                     : Vec2(view.height * pictureAspect, view.height);
    } else if (aspectRatio == VideoAspectRatio::FitOutside) {
        size = wider ? Vec2(view.height * pictureAspect, view.height)
                     : Vec2(view.width, view.width / pictureAspect);
    }
    const bool far = renderMode == VideoRenderMode::CameraFarPlane;
    // Just in front of the camera, or far behind everything it shows.
    const float distance = far ? 1000.0f : 0.01f;
    const Vec2 centre(view.x + view.width / 2, view.y + view.height / 2);
    // dx and dy are -1 or 1 and pick a corner half the size away from the centre. Only x and y of
    // the world point are kept; the depth is set separately below.
    const auto corner = [&](float dx, float dy) {
        const Vec3 world = camera->screenToWorldPoint(
            {centre.x + dx * size.x / 2, centre.y + dy * size.y / 2, distance});
        return Vec2(world.x, world.y);
    };
    // Texture rows run from the top; screen points from the bottom.
    const std::array<WorldVertex, 4> vertices{{
        {corner(-1, 1), {0, 0}, Color::white()},
        {corner(1, 1), {1, 0}, Color::white()},
        {corner(1, -1), {1, 1}, Color::white()},
        {corner(-1, -1), {0, 1}, Color::white()},
    }};
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
    Triangles plane;
    plane.texture = m_texture;
    plane.vertices = vertices;
    plane.indices = kIndices;
    plane.sortingLayer = far ? SortingLayer::Background : SortingLayer::FrontUI;
    // The extreme orders put the far plane first and the near plane last within their layers.
    plane.sortingOrder = far ? INT_MIN : INT_MAX;
    // For a camera at z = -10 the far plane gets depth 990 and the near plane -10.
    plane.depth = camera->transform().position().z + (far ? distance : 0);
    plane.layer = gameObject().layer();
    service<Renderer>().submit(plane);
}

void VideoPlayer::logMeasurements() const {
    // The average in milliseconds, or 0 when nothing was counted, which avoids dividing by zero:
    // 2.5 s over 500 pictures is 5 ms each.
    const auto each = [](double seconds, int count) {
        return count > 0 ? seconds * 1000.0 / count : 0.0;
    };
    Log::info("Video '{}': {} pictures decoded ({:.2f} ms each on the worker), {} shown ({:.3f} "
              "ms each to upload), {} dropped",
              clip, m_measured.decoded, each(m_measured.decodeSeconds, m_measured.decoded),
              m_measured.shown, each(m_measured.uploadSeconds, m_measured.shown),
              m_measured.dropped);
}

} // namespace engine
