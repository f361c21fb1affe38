// Runs every tween of the engine. Tweens live in a dense pool in creation order, so a frame
// is one pass over plain records: the float tweens that most of a game's animation is made
// of cost an easing evaluation and a store each, with no call through a pointer, and
// callbacks run only when a loop or a tween ends.
//
// The first step: a tween made in frame N (or restarted then) is first advanced in frame
// N + 1, by that frame's time; its start values are read then. With a frame time dt, a tween
// of d seconds after a delay of w reaches its end value in frame N + max(1, ceil((w + d) /
// (dt * timeScale))) (within a microsecond of rounding), and its callbacks run in that frame.
#pragma once

#include "engine/core/ObjectId.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenChannel.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Object;
class Time;
class Transform;

class TweenScheduler {
public:
    explicit TweenScheduler(const Time& time);
    TweenScheduler(const TweenScheduler&) = delete;
    TweenScheduler& operator=(const TweenScheduler&) = delete;

    // Tweens of a float that belongs to `owner` (a field of a component, say), of a float
    // through a getter and a setter, and of a colour likewise (all channels, or alpha only).
    // The owner is checked before every step: once it is destroyed the tween ends quietly.
    Tween addFloat(const Object& owner, float& value, float end, float duration);
    Tween addFloat(const Object& owner, std::function<float()> get, std::function<void(float)> set,
                   float end, float duration);
    Tween addColor(const Object& owner, std::function<Color()> get, std::function<void(Color)> set,
                   Color end, float duration, bool alphaOnly = false);
    // Position, local position or local scale (the axes in `mask`), or a rotation to Euler
    // angles in a rotate mode.
    Tween addVector(Transform& transform, TweenProperty property, Vec3 end, float duration,
                    std::uint8_t mask = TweenChannel::kAllComponents);
    Tween addRotation(Transform& transform, TweenProperty property, Vec3 degrees, float duration,
                      RotateMode mode);
    // Swings the local position, local scale or local rotation (Euler degrees) along `punch`
    // and back, `vibrato` times, dying out and ending exactly where it started.
    Tween addPunch(Transform& transform, TweenProperty property, Vec3 punch, float duration,
                   int vibrato, float elasticity);

    // Each returns how many tweens it found. By target compares the target itself: the
    // tweens of an object's transform have the transform as their target.
    int kill(int id);
    int kill(std::string_view id);
    int kill(const Object& target);
    int killAll();
    int complete(int id);
    int complete(std::string_view id);
    int complete(const Object& target);

    // Tweens that have not ended (complete ones kept alive included).
    std::size_t activeCount() const { return m_entries.size() - m_holes; }

    // The frame's step, after timed sequences resume.
    void update();

private:
    friend class Tween;

    static constexpr std::uint32_t kNone = UINT32_MAX;
    enum Flag : std::uint8_t {
        kAlive = 1,
        kPlaying = 2,  // not paused
        kStarted = 4,  // start values read
        kComplete = 8, // every loop played
        kRealTime = 16,
        kFloatValue = 32, // a plain float: no channel
    };

    // The per-step state of one tween, in the pool that each frame walks.
    struct Entry {
        double begin = 0; // the clock time at which play time 0 falls: origin plus delay
        float invDuration = 0;
        float from = 0; // plain floats only
        float end = 0;
        std::int32_t loops = 1; // -1: for ever
        std::int32_t loopsDone = 0;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        std::uint8_t flags = 0;
        float* value = nullptr; // plain floats only
        ObjectId owner;
        std::uint32_t slot = 0;
    };

    // What a handle finds; only events and control calls look here.
    struct Slot {
        std::uint32_t generation = 1;
        std::uint32_t entry = kNone;
        double origin = 0;     // clock time of the creation or the last restart
        double pausedPlay = 0; // seconds since origin when paused
        float delay = 0;
        float duration = 0;
        EaseShape shape;
        ObjectId target;
        std::variant<std::monostate, int, std::string> id;
        bool autoKill = true;
        std::function<void()> onComplete;
        std::function<void()> onLoopComplete;
    };

    struct Event {
        std::uint32_t slot;
        std::uint32_t generation;
        std::int32_t loopsEnded;
        bool completed;
    };

    Tween add(const Object& owner, float duration, std::uint8_t flags);
    TweenChannel& channelOf(Tween tween) { return m_channels[tween.m_index]; }
    Slot* slotOf(Tween tween);
    const Slot* slotOf(Tween tween) const;
    Entry& entryOf(const Slot& slot) { return m_entries[slot.entry]; }
    double clock(const Entry& entry) const;

    // Where a play time falls: the loop shown and how far into it, and the loops ended.
    struct Position {
        std::int32_t loop;
        float fraction;
        std::int32_t ended;
        bool finished;
    };
    Position locate(const Entry& entry, double play) const;
    float progress(const Entry& entry, std::int32_t loop, float fraction) const;
    void stepPlain(Entry& entry, double play);
    void stepChannel(std::uint32_t index, double play);
    void noteLoops(Entry& entry, Position position);
    void start(std::uint32_t index, Object& owner);
    void write(std::uint32_t index, float k, Object& owner);
    void runEvents();
    void finishCompleted(std::uint32_t slot, std::uint32_t generation);
    void fire(std::uint32_t slot, std::uint32_t generation, std::function<void()> Slot::*callback);
    void enterGameCode() { ++m_callDepth; }
    void leaveGameCode();
    void release(std::uint32_t slot);
    void free(std::uint32_t slot);
    void compact();

    template <class Match> int killWhere(Match match);
    template <class Match> int completeWhere(Match match);

    // For Tween.
    void setEase(Tween tween, Ease ease, EaseShape shape);
    void setDelay(Tween tween, float seconds);
    void setLoops(Tween tween, int count, LoopType type);
    void setId(Tween tween, std::variant<std::monostate, int, std::string> id);
    void setTarget(Tween tween, const Object& target);
    void setOnComplete(Tween tween, std::function<void()> callback);
    void setOnLoopComplete(Tween tween, std::function<void()> callback);
    void setAutoKill(Tween tween, bool kill);
    void setRealTime(Tween tween, bool real);
    void pause(Tween tween);
    void play(Tween tween);
    void restart(Tween tween);
    void kill(Tween tween);
    void complete(Tween tween);
    bool isActive(Tween tween) const { return slotOf(tween) != nullptr; }
    bool isPlaying(Tween tween) const;
    bool isComplete(Tween tween) const;
    float elapsed(Tween tween) const;

    const Time& m_time;
    std::vector<Entry> m_entries; // creation order; killed ones are holes until compacted
    std::vector<Slot> m_slots;
    // By slot; used by tweens that are not plain floats. A deque, so that a channel stays
    // where it is while its getter or setter makes new tweens.
    std::deque<TweenChannel> m_channels;
    std::vector<std::uint32_t> m_free;
    // Slots ended while game code called from here runs: freed once it has returned, so that
    // no getter, setter or callback is destroyed or replaced while it runs.
    std::vector<std::uint32_t> m_released;
    std::vector<Event> m_events;
    std::size_t m_holes = 0;
    int m_callDepth = 0;
};

} // namespace engine
