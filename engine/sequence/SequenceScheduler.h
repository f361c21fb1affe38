// Runs the started timed sequences of every component. Each frame, after the behaviours'
// update step, it resumes the sequences whose wait is over, in the order they were started.
//
// When a wait ends, at a fixed frame time dt: a sequence that begins waiting t seconds in
// frame F resumes in the first later frame whose (scaled or real) time has reached the time
// of frame F plus t, that is frame F + max(1, ceil(t / (dt * timeScale))), within a
// microsecond. Every wait lasts at least until the next frame, except waiting for a sequence
// that has already ended, which does not wait at all.
#pragma once

#include "engine/core/ObjectId.h"
#include "engine/sequence/Sequence.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Time;

class SequenceScheduler {
public:
    explicit SequenceScheduler(const Time& time) : m_time(time) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the sequence at once up to its first wait. The handle is none when it ended
    // without waiting.
    SequenceHandle start(ObjectId owner, std::string name, Sequence sequence);
    void stop(SequenceHandle handle);
    void stop(ObjectId owner, std::string_view name);
    void stopAll(ObjectId owner);
    bool isRunning(SequenceHandle handle) const;
    bool isRunning(ObjectId owner, std::string_view name) const;
    std::size_t runningCount() const { return m_running.size() - m_holes; }

    void resumeDue();

    // For the promise's awaiters.
    SequenceWait makeWait(SequenceWait::Kind kind, double seconds = 0) const;
    void logFault(const Sequence::promise_type& promise) const;

private:
    struct Slot {
        std::uint32_t generation = 1;
        Sequence::Handle coroutine;
        ObjectId owner;
        std::string name;
        std::uint32_t runningPosition = 0; // where it stands in m_running
        bool stopped = false;
        bool running = false;
    };

    bool due(const SequenceWait& wait) const;
    void resume(std::uint32_t index);
    void finish(std::uint32_t index);
    void requestStop(std::uint32_t index);
    const Slot* slotOf(SequenceHandle handle) const;

    const Time& m_time;
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint32_t> m_running; // slot indices in start order; UINT32_MAX is a hole
    std::size_t m_holes = 0;
};

} // namespace engine
