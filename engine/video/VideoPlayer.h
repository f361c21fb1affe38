// Plays a video clip from the built-in resources: its pictures onto a target (a UI image, or
// a plane filling a camera's view behind or in front of everything it draws) and its sound
// through the audio system, in step with the pictures.
//
// The contract, frame by frame:
// - prepare() starts a worker that reads and opens the clip and decodes its first picture;
//   isPrepared() is true from then until stop(). prepare() again, while preparing or
//   prepared, does nothing.
// - play() starts playing once prepared (preparing first if need be): the first picture shows
//   in the frame of the call, and each later frame shows the picture due at the time since
//   then, by the frame clock (unscaled). isPlaying() is true from play() until the last
//   picture has had its time (never, looping) or stop(); it is also true while a play()
//   waits for its preparation.
// - stop() ends playing, silences the sound and lets the worker go: the next play() prepares
//   again and starts from the beginning. Disabling the player stops it too. After the end
//   of a clip that does not loop, the last picture stays on the target.
// - A clip that is missing or cannot be decoded is logged with its path and the reason, and
//   the player is in error: hasError() is true, error() says why, isPrepared() and
//   isPlaying() stay false. Whoever waits for a video treats a player in error as ended.
//   prepare() or play() tries again.
// - Runs whose sound is mixed in step with the frames (headless, tests) go in lockstep: the
//   frame thread waits for the worker whenever it is behind, so the video advances by game
//   frames only and two runs show the same pictures in the same frames. Elsewhere (a sound
//   device, a real clock) a slow worker costs pictures, never the game's frames.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldRef.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

#include <memory>
#include <string>

namespace engine {

class AudioStream;
class Texture;

namespace video {
class VideoDecoder;
struct AudioChunk;
struct VideoFrame;
} // namespace video

enum class VideoRenderMode { CameraFarPlane, CameraNearPlane, UiImage };
// How a camera plane fits the camera's view when their shapes differ.
enum class VideoAspectRatio { FitInside, FitOutside, Stretch };

class VideoPlayer : public Behaviour {
public:
    // The clip's resource path, without its extension (an .mp4 file).
    std::string clip;
    bool isLooping = false;
    // play() when the player first starts.
    bool playOnAwake = true;
    VideoRenderMode renderMode = VideoRenderMode::CameraFarPlane;
    // The camera of a camera plane; none means the main camera.
    Ref<Camera> targetCamera;
    // The image that shows the pictures in UiImage mode: its sprite is replaced by them.
    Ref<ui::Image> targetImage;
    VideoAspectRatio aspectRatio = VideoAspectRatio::FitInside;
    // Whether the clip's sound track plays.
    bool playAudio = true;

    VideoPlayer();
    ~VideoPlayer() override;

    void visitFields(FieldVisitor& fields) override;
    // isPrepared, isPlaying, hasError, error, time and the measurements below.
    void visitLiveState(LiveStateVisitor& live) const override;
    void visitOperations(OperationVisitor& ops) override;

    void prepare();
    bool isPrepared();
    void play();
    bool isPlaying();
    void stop();
    bool hasError();
    const std::string& error() const { return m_error; }

    // Seconds of the clip played, across the passes of a looping one.
    double time() const { return m_time; }
    // The picture on the target, as decoded; none before the first.
    const video::VideoFrame* shownPicture() const { return m_shown; }

    // What playing has cost so far, for the measurements.
    struct Measurements {
        int decoded = 0;          // pictures the worker decoded
        int shown = 0;            // pictures uploaded to the target
        int dropped = 0;          // pictures passed over unshown
        double decodeSeconds = 0; // on the worker, conversion to RGBA included
        double uploadSeconds = 0; // on the frame thread
    };
    const Measurements& measurements() const { return m_measured; }

protected:
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;

private:
    enum class State { Idle, Preparing, Prepared, Playing, Ended, Failed };

    // Takes up what the worker has done since the last look.
    void follow();
    void becomePrepared();
    void fail(std::string why);
    void startPlaying();
    // Shows the picture due now, queues the sound that comes next and notices the end.
    void advance();
    void show(const video::VideoFrame& picture);
    void queueSound(const video::AudioChunk& chunk);
    void drawCameraPlane();
    void logMeasurements() const;
    bool lockstep() const;
    bool prepared() const;
    bool playing() const;

    State m_state = State::Idle;
    bool m_playWhenPrepared = false;
    std::string m_error;
    std::unique_ptr<video::VideoDecoder> m_decoder;
    std::shared_ptr<Texture> m_texture;
    std::unique_ptr<AudioStream> m_sound;
    // Sample frames of the timeline queued to the sound so far.
    long long m_soundQueued = 0;
    double m_startedAt = 0;
    double m_time = 0;
    const video::VideoFrame* m_shown = nullptr;
    Measurements m_measured;
};

} // namespace engine

template <> struct engine::EnumInfo<engine::VideoRenderMode> {
    static constexpr EnumMember members[] = {
        {"CameraFarPlane", 0}, {"CameraNearPlane", 1}, {"UiImage", 2}};
};
template <> struct engine::EnumInfo<engine::VideoAspectRatio> {
    static constexpr EnumMember members[] = {{"FitInside", 0}, {"FitOutside", 1}, {"Stretch", 2}};
};
