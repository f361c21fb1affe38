// Runs every tween of the engine. The frame's pass walks one dense array of 48-byte entries
// in creation order. A plain float tween inside a loop is stepped from its entry alone: no
// branch on its kind, no look at its loop count, loop type or state, no call through a
// pointer, nothing but an owner check, its easing curve and a store. A transform tween inside
// a loop adds its channel's write. Everything else (a tween's first step, a loop's end, a
// delay, a pause, getters and setters) takes the full step.
//
// The first step: a tween made in frame N (or restarted then) is first advanced in frame
// N + 1, by that frame's time; its start values are read then. With a frame time dt, a tween
// of d seconds after a delay of w reaches its end value in frame N + max(1, ceil((w + d) /
// (dt * timeScale))) (within a microsecond of rounding), and its callbacks run in that frame.
#pragma once

#include "engine/base/SlotPool.h"
#include "engine/core/ObjectId.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenChannel.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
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
    ~TweenScheduler();
    TweenScheduler(const TweenScheduler&) = delete;
    TweenScheduler& operator=(const TweenScheduler&) = delete;

    // The running engine's scheduler (the last one made that still lives), for handles and
    // Tweens: one load instead of a call through the engine for each of the few calls that
    // make and set up every tween.
    static TweenScheduler* running() { return s_running; }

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
    std::size_t activeCount() const { return m_count - m_holes; }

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
    };
    // What a tween drives, and so which pool holds the rest of it.
    enum class Kind : std::uint8_t {
        Float,     // a float in memory: all of it is in its entry
        Transform, // a TweenChannel in m_transforms
        Setter,    // a Setter in m_setters: game code runs at each step
    };

    // The part of a tween the frame's pass reads for every tween, in creation order: all that
    // a plain float tween needs inside a loop, and no more, so that the pass streams through
    // as little memory as it can.
    //
    // The fast window: while play time stays below fastUntil, a step would find the tween
    // alive, playing, started and inside loop loopsDone, not at its end nor at a loop's end,
    // so it is a plain step of that loop. The full step of a plain float or transform tween
    // opens the window only where that holds, and sees to it that it holds up to fastUntil;
    // anything that changes the timing, the loops or the state shuts it. A step in the window
    // gives exactly what the full step gives, because it computes the same numbers the same
    // way. Getter and setter tweens never open it: their steps run game code.
    static constexpr float kShut = -std::numeric_limits<float>::infinity();
    struct Entry {
        double begin = 0;       // the clock time at which play time 0 falls: origin plus delay
        float* value = nullptr; // plain floats only
        ObjectId owner;
        float fastUntil = kShut; // play time, rounded down; kShut: the full step
        float invDuration = 0;
        float from = 0; // plain floats only
        float end = 0;
        std::int32_t loopsDone = 0;
        Ease ease = Ease::OutQuad;
        std::uint8_t clock = 0;       // 0: game time, 1: real time
        std::uint8_t backwards = 0;   // the loop under way plays backwards (yoyo)
        std::uint8_t incremental = 0; // loops add up
    };
    static_assert(sizeof(Entry) == 48);

    // The rest of a tween, beside its entry: what the full step, events and control calls read.
    // The shape of the few curves that have one is here too.
    struct State {
        EaseShape shape;
        ObjectId target;
        SlotId tween;
        std::int32_t loops = 1;       // -1: for ever
        std::uint32_t channel = 0;    // in the pool of its kind
        std::uint32_t extras = kNone; // in m_extras, once an id or a callback is set
        LoopType loopType = LoopType::Restart;
        std::uint8_t flags = 0;
        Kind kind = Kind::Float;
        bool autoKill = true;
    };

    // What a handle finds: the tween's entry, and the times that control calls work with.
    struct Slot {
        std::uint32_t entry = kNone;
        double origin = 0;     // clock time of the creation or the last restart
        double pausedPlay = 0; // seconds since origin when paused
        float delay = 0;
        float duration = 0;
    };

    // What an ended tween lets go of.
    struct Released {
        std::uint32_t channel;
        std::uint32_t extras;
        Kind kind;
    };

    // What few tweens have, in a pool of its own, so that making a tween writes little.
    struct Extras {
        std::variant<std::monostate, int, std::string> id;
        std::function<void()> onComplete;
        std::function<void()> onLoopComplete;
    };

    // A float or a colour through a getter and a setter.
    struct Setter {
        std::function<float()> getFloat;
        std::function<void(float)> setFloat;
        std::function<Color()> getColor;
        std::function<void(Color)> setColor;
        Vec4 from{0};
        Vec4 end{0};
        bool alphaOnly = false;

        void capture();
        void apply(float k);
    };

    struct Event {
        SlotId tween;
        std::int32_t loopsEnded;
        bool completed;
    };

    // A plain float tween's value and end go straight into its entry.
    template <Kind kind>
    Tween add(const Object& owner, float duration, float* value = nullptr, float end = 0);
    void makeRoom();
    // Ending a tween removes its slot, so a slot found always has a live tween.
    const Slot* slotOf(Tween tween) const { return m_slots.get(tween.m_id); }
    Slot* slotOf(Tween tween) { return m_slots.get(tween.m_id); }
    Entry& entryOf(const Slot& slot) { return m_entries[slot.entry]; }
    State& stateOf(const Slot& slot) { return m_states[slot.entry]; }
    const State& stateOf(const Slot& slot) const { return m_states[slot.entry]; }
    double clock(const Entry& entry) const;
    void shut(std::uint32_t index) { m_entries[index].fastUntil = kShut; }

    // Where a play time falls: the loop shown and how far into it, and the loops ended.
    struct Position {
        std::int32_t loop;
        float fraction;
        std::int32_t ended;
        bool finished;
        bool inside; // strictly inside a loop: neither at its end nor at the tween's
    };
    Position locate(const Entry& entry, const State& state, double play) const;
    float progress(const Entry& entry, const State& state, std::int32_t loop, float fraction) const;
    static float progressInWindow(const Entry& entry, const State& state, double play);
    [[gnu::noinline]] void stepTransformInWindow(std::uint32_t index, double play,
                                                 Transform& transform);
    bool fullStep(std::uint32_t index, double play);
    void stepPlain(std::uint32_t index, double play);
    void stepTransform(std::uint32_t index, double play, Transform& transform);
    void stepSetter(std::uint32_t index, double play);
    void openWindow(std::uint32_t index, Position position);
    void noteLoops(std::uint32_t index, Position position);
    void start(std::uint32_t index, Object& owner);
    void write(std::uint32_t index, float k, Object& owner);
    void runEvents();
    void finishCompleted(SlotId tween);
    void fire(SlotId tween, std::function<void()> Extras::*callback);
    Extras& extrasOf(State& state); // made on first use
    const Extras* findExtras(const State& state) const {
        return state.extras == kNone ? nullptr : &m_extras[state.extras];
    }
    void enterGameCode() { ++m_callDepth; }
    void leaveGameCode();
    void release(SlotId tween);
    void free(const Released& released);
    void compact();

    template <class Match> int killWhere(Match match);
    template <class Match> int completeWhere(Match match);

    // For Tween. The setup calls that nearly every tween makes are here, so that a handle's
    // call is one function: making a tween is mostly these. The fast window reads the ease
    // where it is, so setting one leaves the window open.
    void setEase(Tween tween, Ease ease, EaseShape shape) {
        if (const Slot* slot = slotOf(tween)) {
            m_entries[slot->entry].ease = ease;
            m_states[slot->entry].shape = shape;
        }
    }
    void setDelay(Tween tween, float seconds) {
        if (!(seconds >= 0 && seconds <= std::numeric_limits<float>::max())) [[unlikely]] {
            refuseDelay(tween, seconds);
            return;
        }
        if (Slot* slot = slotOf(tween)) {
            slot->delay = seconds;
            m_entries[slot->entry].begin = slot->origin + seconds;
            shut(slot->entry);
        }
    }
    void setLoops(Tween tween, int count, LoopType type) {
        if (count <= 0) [[unlikely]] {
            setFewLoops(tween, count, type);
            return;
        }
        if (const Slot* slot = slotOf(tween)) {
            State& state = m_states[slot->entry];
            state.loops = count;
            state.loopType = type;
            shut(slot->entry);
        }
    }
    // Out of the way of the calls above: a delay that is negative or not finite is logged and
    // none is waited; loop counts below 1 other than -1 for ever are logged and refused, and
    // so is -1 for a tween of no duration.
    void refuseDelay(Tween tween, float seconds);
    void setFewLoops(Tween tween, int count, LoopType type);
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

    static inline TweenScheduler* s_running = nullptr;
    const Time& m_time;
    // Creation order, side by side; killed ones are holes until compacted.
    // The first m_count are the tweens; the rest is room, so that making a tween writes into
    // place and only makeRoom grows the pools.
    std::vector<Entry> m_entries;
    std::vector<State> m_states;
    std::uint32_t m_count = 0;
    std::uint32_t m_room = 0; // the pools' size
    SlotPool<Slot> m_slots;
    std::vector<Extras> m_extras;
    std::vector<std::uint32_t> m_freeExtras;
    std::vector<TweenChannel> m_transforms;
    std::vector<std::uint32_t> m_freeTransforms;
    // A deque, so that a setter stays where it is while it runs and makes new tweens.
    std::deque<Setter> m_setters;
    std::vector<std::uint32_t> m_freeSetters;
    // What tweens ended while game code called from here runs let go of, once it has returned,
    // so that no getter, setter or callback is destroyed or replaced while it runs.
    std::vector<Released> m_released;
    std::vector<Event> m_events;
    std::size_t m_holes = 0;
    int m_callDepth = 0;
};

} // namespace engine
