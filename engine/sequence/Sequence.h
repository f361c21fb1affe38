// Timed sequences: member functions of a behaviour written as C++20 coroutines that wait for
// scaled seconds, real seconds, a frame, a condition, a signal or another sequence. The
// scheduler owns a started sequence; the component starts and stops it by name.
//
//     Sequence Lamp::blink() {
//         for (;;) { toggle(); co_await waitSeconds(0.5f); }
//     }
//     startSequence("blink", blink());
#pragma once

#include "engine/base/Coroutine.h"
#include "engine/base/SlotId.h"
#include "engine/sequence/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class SequenceScheduler;

// Names a running sequence; tests as none once it has ended.
struct SequenceHandle {
    SlotId id;
    friend bool operator==(const SequenceHandle&, const SequenceHandle&) = default;
};

struct WaitSeconds {
    double seconds;
};
struct WaitRealSeconds {
    double seconds;
};
struct WaitFrame {};
struct WaitCondition {
    std::function<bool()> condition;
};
struct SignalWait {
    std::shared_ptr<Signal::State> state;
    std::uint64_t firedBefore;
};
struct WaitSequence {
    SequenceHandle sequence;
};

// Seconds of scaled game time: stretched when the time scale is below 1, frozen at 0.
inline WaitSeconds waitSeconds(double seconds) {
    return {seconds};
}
inline WaitRealSeconds waitRealSeconds(double seconds) {
    return {seconds};
}
inline WaitFrame nextFrame() {
    return {};
}
// A condition made inside the co_await may capture only what needs no destructor (pointers,
// references, ids): g++ 12 destroys the captures of a lambda made in a co_await's operand
// twice, so a captured shared_ptr is released one time too many and what it owns is freed
// while the sequence still holds it. Keep owners in named locals and capture their pointers.
inline WaitCondition waitUntil(std::function<bool()> condition) {
    return {std::move(condition)};
}
inline SignalWait waitFor(const Signal& signal) {
    return {signal.m_state, signal.m_state->count};
}
inline WaitSequence waitFor(SequenceHandle sequence) {
    return {sequence};
}

struct SequenceWait {
    enum class Kind : std::uint8_t { None, Frame, Scaled, Real, Condition, Signal, Sequence };
    Kind kind = Kind::None;
    std::uint64_t sinceFrame = 0;
    double until = 0;
    std::function<bool()> condition;
    std::shared_ptr<Signal::State> signal;
    std::uint64_t firedBefore = 0;
    SequenceHandle sequence;
};

class Sequence {
public:
    struct promise_type {
        SequenceScheduler* scheduler = nullptr;
        SequenceWait wait;

        Sequence get_return_object() {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            promise_type& promise;
            SequenceWait wait;
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(coro::coroutine_handle<>) noexcept {
                promise.wait = std::move(wait);
            }
            void await_resume() noexcept { promise.wait = {}; }
        };
        Awaiter await_transform(WaitSeconds w);
        Awaiter await_transform(WaitRealSeconds w);
        Awaiter await_transform(WaitFrame w);
        Awaiter await_transform(WaitCondition w);
        Awaiter await_transform(SignalWait w);
        Awaiter await_transform(WaitSequence w);
        Awaiter await_transform(SequenceHandle h) { return await_transform(WaitSequence{h}); }
        Awaiter await_transform(const Signal& s) { return await_transform(waitFor(s)); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(m_handle, {}); }

private:
    explicit Sequence(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

} // namespace engine
