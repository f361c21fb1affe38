#include "engine/sequence/SequenceScheduler.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

// Here rather than a member, so that it is inlined into the frame's pass, which asks it of
// every waiting sequence.
bool due(const SequenceWait& wait, const FrameClock& clock, const SequenceScheduler& scheduler) {
    if (clock.frameCount <= wait.sinceFrame) {
        return false;
    }
    switch (wait.kind) {
    case SequenceWait::Kind::None:
    case SequenceWait::Kind::Frame:
        return true;
    case SequenceWait::Kind::Scaled:
        return clock.time + kClockTolerance >= wait.until;
    case SequenceWait::Kind::Real:
        return clock.unscaledTime + kClockTolerance >= wait.until;
    case SequenceWait::Kind::Condition:
        return wait.condition();
    case SequenceWait::Kind::Signal:
        return wait.signal->count > wait.firedBefore;
    case SequenceWait::Kind::Sequence:
        return !scheduler.isRunning(wait.sequence);
    }
    return true;
}

} // namespace

SequenceScheduler::~SequenceScheduler() {
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        if (const Started* started = m_sequences.get(m_order[i])) {
            finish(m_order[i], started->coroutine);
        }
    }
}

SequenceWait SequenceScheduler::makeWait(SequenceWait::Kind kind, double seconds) const {
    SequenceWait wait;
    wait.kind = kind;
    wait.sinceFrame = m_clock.frameCount;
    if (kind == SequenceWait::Kind::Scaled) {
        wait.until = m_clock.time + seconds;
    } else if (kind == SequenceWait::Kind::Real) {
        wait.until = m_clock.unscaledTime + seconds;
    }
    return wait;
}

SequenceHandle SequenceScheduler::start(SlotId owner, std::string name, Sequence sequence) {
    Sequence::Handle coroutine = sequence.release();
    if (!coroutine) {
        return {};
    }
    coroutine.promise().scheduler = this;
    // Filled in where it stays, so that the name is moved once.
    const SlotId id = m_sequences.add({});
    Started& started = *m_sequences.get(id);
    started.coroutine = coroutine;
    started.owner = owner;
    started.name = std::move(name);
    m_order.push_back(id);
    resume(id);
    return isRunning(SequenceHandle{id}) ? SequenceHandle{id} : SequenceHandle{};
}

void SequenceScheduler::resume(SlotId id) {
    Started* started = m_sequences.get(id);
    started->running = true;
    Sequence::Handle coroutine = started->coroutine;
    coroutine.resume();
    // A sequence is never finished while it runs, so its entry is still there, though the pool
    // may have moved it.
    started = m_sequences.get(id);
    started->running = false;
    if (coroutine.done() || started->stopped) {
        finish(id, coroutine);
    }
}

void SequenceScheduler::finish(SlotId id, Sequence::Handle coroutine) {
    m_sequences.remove(id);
    // Destroying the frame runs the destructors of the sequence's locals, which may stop
    // other sequences: the entry is already gone by then.
    coroutine.destroy();
}

void SequenceScheduler::requestStop(SlotId id) {
    Started* started = m_sequences.get(id);
    if (started == nullptr || started->stopped) {
        return;
    }
    started->stopped = true;
    // A sequence that stops itself, or one below it on the call stack, runs on to its next
    // wait and is finished there.
    if (!started->running) {
        finish(id, started->coroutine);
    }
}

void SequenceScheduler::stop(SequenceHandle handle) {
    requestStop(handle.id);
}

void SequenceScheduler::stop(SlotId owner, std::string_view name) {
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        const Started* started = m_sequences.get(m_order[i]);
        if (started != nullptr && started->owner == owner && started->name == name) {
            requestStop(m_order[i]);
        }
    }
}

void SequenceScheduler::stopAll(SlotId owner) {
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        const Started* started = m_sequences.get(m_order[i]);
        if (started != nullptr && started->owner == owner) {
            requestStop(m_order[i]);
        }
    }
}

bool SequenceScheduler::isRunning(SequenceHandle handle) const {
    const Started* started = m_sequences.get(handle.id);
    return started != nullptr && !started->stopped;
}

bool SequenceScheduler::isRunning(SlotId owner, std::string_view name) const {
    return std::any_of(m_order.begin(), m_order.end(), [&](SlotId id) {
        const Started* started = m_sequences.get(id);
        return started != nullptr && !started->stopped && started->owner == owner &&
               started->name == name;
    });
}

void SequenceScheduler::resumeDue() {
    // Sequences started during this pass have run already and wait for a later frame.
    const std::size_t count = m_order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Started* started = m_sequences.get(m_order[i]);
        if (started != nullptr && !started->stopped &&
            due(started->coroutine.promise().wait, m_clock, *this)) {
            resume(m_order[i]);
        }
    }
    if (m_order.size() > m_sequences.liveCount()) {
        std::erase_if(m_order, [this](SlotId id) { return m_sequences.get(id) == nullptr; });
    }
}

void SequenceScheduler::logFault(const Sequence::promise_type& promise) const {
    std::string what = "unknown fault";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    for (const SlotId id : m_order) {
        const Started* started = m_sequences.get(id);
        if (started != nullptr && &started->coroutine.promise() == &promise) {
            Log::error("Sequence '{}' ended by an exception: {}", started->name, what);
            return;
        }
    }
    Log::error("A sequence ended by an exception: {}", what);
}

} // namespace engine
