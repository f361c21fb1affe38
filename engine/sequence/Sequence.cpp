/*
 * Turns what a sequence awaits into a SequenceWait, which the Awaiter stores in the promise on
 * suspension for the scheduler to test on later frames. The promise's scheduler must be set before
 * the body runs; the initial suspension leaves start time to do so.
 */
#include "engine/sequence/Sequence.h"

#include "engine/sequence/SequenceScheduler.h"

namespace engine {

using Kind = SequenceWait::Kind;

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    // Without this test, self-assignment would destroy the coroutine it is meant to keep.
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Sequence::~Sequence() {
    // A sequence made but never started is simply dropped.
    if (m_handle) {
        m_handle.destroy();
    }
}

// Runs while the exception is being handled, which logFault relies on to rethrow it. The coroutine
// then counts as done and the scheduler finishes it.
void Sequence::promise_type::unhandled_exception() {
    if (scheduler != nullptr) {
        scheduler->logFault(*this);
    }
}

Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(WaitSeconds w) {
    return {*this, scheduler->makeWait(Kind::Scaled, w.seconds), false};
}

Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(WaitRealSeconds w) {
    return {*this, scheduler->makeWait(Kind::Real, w.seconds), false};
}

Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(WaitFrame) {
    return {*this, scheduler->makeWait(Kind::Frame), false};
}

Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(WaitCondition w) {
    SequenceWait wait = scheduler->makeWait(Kind::Condition);
    wait.condition = std::move(w.condition);
    return {*this, std::move(wait), false};
}

Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(SignalWait w) {
    SequenceWait wait = scheduler->makeWait(Kind::Signal);
    wait.signal = std::move(w.state);
    // With a count of 3 at waitFor, the wait ends once the count reaches 4.
    wait.firedBefore = w.firedBefore;
    return {*this, std::move(wait), false};
}

Sequence::promise_type::Awaiter Sequence::promise_type::await_transform(WaitSequence w) {
    SequenceWait wait = scheduler->makeWait(Kind::Sequence);
    wait.sequence = w.sequence;
    // A sequence that has already ended makes the awaiter ready, so the caller goes on without
    // suspending.
    const bool ended = !scheduler->isRunning(w.sequence);
    return {*this, std::move(wait), ended};
}

} // namespace engine
