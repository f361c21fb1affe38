// Runs the started timed sequences of every component. Each frame, after the behaviours'
// update step, it resumes the sequences whose wait is over, in the order they were started.
//
// When a wait ends, at a fixed frame time dt: a sequence that begins waiting t seconds in
// frame F resumes in the first later frame whose (scaled or real) time has reached the time
// of frame F plus t, that is frame F + max(1, ceil(t / (dt * timeScale))), within a
// microsecond. Every wait lasts at least until the next frame, except waiting for a sequence
// that has already ended, which does not wait at all.
#pragma once

#include "engine/base/FrameClock.h"
#include "engine/base/SlotPool.h"
#include "engine/sequence/Sequence.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SequenceScheduler {
public:
    explicit SequenceScheduler(const FrameClock& clock) : m_clock(clock) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Runs the sequence at once up to its first wait. The handle is none when it ended
    // without waiting. The owner is the id of the component the sequence belongs to.
    SequenceHandle start(SlotId owner, std::string name, Sequence sequence);
    void stop(SequenceHandle handle);
    void stop(SlotId owner, std::string_view name);
    void stopAll(SlotId owner);
    bool isRunning(SequenceHandle handle) const;
    bool isRunning(SlotId owner, std::string_view name) const;
    std::size_t runningCount() const { return m_sequences.liveCount(); }

    void resumeDue();

    // For the promise's awaiters.
    SequenceWait makeWait(SequenceWait::Kind kind, double seconds = 0) const;
    void logFault(const Sequence::promise_type& promise) const;

private:
    struct Started {
        Sequence::Handle coroutine;
        SlotId owner;
        std::string name;
        bool stopped = false;
        bool running = false;
    };

    void resume(SlotId id);
    void finish(SlotId id, Sequence::Handle coroutine);
    void requestStop(SlotId id);

    const FrameClock& m_clock;
    SlotPool<Started> m_sequences;
    // Every started sequence in start order; the ids of ended ones are stale until the next
    // pass drops them.
    std::vector<SlotId> m_order;
};

} // namespace engine
