// A handle to a running tween, for game code: a slot index and a generation, so a handle to a
// tween that has ended tests as none and every call on it does nothing. The setup calls
// chain:
//
//     Tweens::scale(transform, Vec3(1), 0.25f).ease(Ease::OutBack).delay(0.1f).onComplete(fn);
#pragma once

#include "engine/base/SlotId.h"
#include "engine/core/FieldRef.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Object;

// How a tween with several loops plays each one: from the start again, back and forth, or
// each loop onwards from where the last one ended.
enum class LoopType : std::uint8_t { Restart, Yoyo, Incremental };

// How a rotation tween reads its Euler angles: the shortest way to them; the literal angles,
// whole turns included; or added to the start rotation about the world (parent) axes or about
// the object's own axes.
enum class RotateMode : std::uint8_t { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

enum class Axis : std::uint8_t { X, Y, Z };

class Tween {
public:
    Tween() = default;

    // Setup. Each returns this handle, so calls chain; on a handle that is none they do
    // nothing.
    Tween ease(Ease ease, EaseShape shape = {}) const;
    // Waits before the first loop, and again after each restart.
    Tween delay(float seconds) const;
    // A count of loops, or -1 for ever.
    Tween loops(int count, LoopType type = LoopType::Restart) const;
    Tween id(int id) const;
    Tween id(std::string id) const;
    // What killing or completing by target finds; by default the object the tween drives.
    Tween target(const Object& target) const;
    Tween onComplete(std::function<void()> callback) const;
    // After each loop, the last one included (before the completion callback).
    Tween onLoopComplete(std::function<void()> callback) const;
    // On by default: a completed tween ends. Off keeps it, complete, to be restarted.
    Tween autoKill(bool kill) const;
    // Real time goes on when the time scale freezes or stretches game time.
    Tween realTime(bool real = true) const;

    // Control.
    void pause() const;
    void play() const;
    // Back to the start value at once, then plays again from the beginning, delay included.
    void restart() const;
    // Ends the tween where it stands; the completion callback does not run.
    void kill() const;
    // Jumps to the end value and runs the completion callback. A tween that loops for ever
    // has no end, so this does nothing to it.
    void complete() const;

    // Queries.
    bool isActive() const;
    explicit operator bool() const { return isActive(); }
    // Active, not paused, not complete.
    bool isPlaying() const;
    bool isComplete() const;
    // Seconds played since the delay ended, all loops counted.
    float elapsed() const;

    std::uint32_t index() const { return m_id.index; }
    std::uint32_t generation() const { return m_id.generation; }
    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenScheduler;
    explicit Tween(SlotId id) : m_id(id) {}

    SlotId m_id; // a default one is none
};

template <> struct EnumInfo<LoopType> {
    static constexpr EnumMember members[] = {{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}};
};
template <> struct EnumInfo<RotateMode> {
    static constexpr EnumMember members[] = {
        {"Fast", 0}, {"FastBeyond360", 1}, {"WorldAxisAdd", 2}, {"LocalAxisAdd", 3}};
};

} // namespace engine
