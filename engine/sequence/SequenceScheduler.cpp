#include "engine/sequence/SequenceScheduler.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

constexpr std::uint32_t kHole = UINT32_MAX;
// Time sums of many frames carry rounding; a wait this close to its end is over.
constexpr double kTimeTolerance = 1e-6;

} // namespace

SequenceScheduler::~SequenceScheduler() {
    for (Slot& slot : m_slots) {
        if (slot.coroutine) {
            slot.coroutine.destroy();
        }
    }
}

SequenceWait SequenceScheduler::makeWait(SequenceWait::Kind kind, double seconds) const {
    SequenceWait wait;
    wait.kind = kind;
    wait.sinceFrame = m_time.frameCount();
    if (kind == SequenceWait::Kind::Scaled) {
        wait.until = m_time.preciseTime() + seconds;
    } else if (kind == SequenceWait::Kind::Real) {
        wait.until = m_time.preciseUnscaledTime() + seconds;
    }
    return wait;
}

SequenceHandle SequenceScheduler::start(ObjectId owner, std::string name, Sequence sequence) {
    Sequence::Handle coroutine = sequence.release();
    if (!coroutine) {
        return {};
    }
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.coroutine = coroutine;
    slot.owner = owner;
    slot.name = std::move(name);
    slot.stopped = false;
    coroutine.promise().scheduler = this;
    slot.runningPosition = static_cast<std::uint32_t>(m_running.size());
    m_running.push_back(index);

    const SequenceHandle handle{index, slot.generation};
    resume(index);
    return isRunning(handle) ? handle : SequenceHandle{};
}

void SequenceScheduler::resume(std::uint32_t index) {
    m_slots[index].running = true;
    Sequence::Handle coroutine = m_slots[index].coroutine;
    coroutine.resume();
    // The slot vector may have grown while the sequence ran.
    Slot& slot = m_slots[index];
    slot.running = false;
    if (coroutine.done() || slot.stopped) {
        finish(index);
    }
}

void SequenceScheduler::finish(std::uint32_t index) {
    Slot& slot = m_slots[index];
    Sequence::Handle coroutine = std::exchange(slot.coroutine, {});
    slot.name.clear();
    slot.owner = {};
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    m_free.push_back(index);
    m_running[slot.runningPosition] = kHole;
    ++m_holes;
    // Destroying the frame runs the destructors of the sequence's locals, which may stop
    // other sequences: the slot is already free by then.
    coroutine.destroy();
}

void SequenceScheduler::requestStop(std::uint32_t index) {
    Slot& slot = m_slots[index];
    if (!slot.coroutine || slot.stopped) {
        return;
    }
    slot.stopped = true;
    // A sequence that stops itself, or one below it on the call stack, runs on to its next
    // wait and is finished there.
    if (!slot.running) {
        finish(index);
    }
}

const SequenceScheduler::Slot* SequenceScheduler::slotOf(SequenceHandle handle) const {
    if (handle.index >= m_slots.size()) {
        return nullptr;
    }
    const Slot& slot = m_slots[handle.index];
    return slot.generation == handle.generation && slot.coroutine ? &slot : nullptr;
}

void SequenceScheduler::stop(SequenceHandle handle) {
    if (slotOf(handle) != nullptr) {
        requestStop(handle.index);
    }
}

void SequenceScheduler::stop(ObjectId owner, std::string_view name) {
    for (std::size_t i = 0; i < m_running.size(); ++i) {
        const std::uint32_t index = m_running[i];
        if (index != kHole && m_slots[index].owner == owner && m_slots[index].name == name) {
            requestStop(index);
        }
    }
}

void SequenceScheduler::stopAll(ObjectId owner) {
    for (std::size_t i = 0; i < m_running.size(); ++i) {
        const std::uint32_t index = m_running[i];
        if (index != kHole && m_slots[index].owner == owner) {
            requestStop(index);
        }
    }
}

bool SequenceScheduler::isRunning(SequenceHandle handle) const {
    const Slot* slot = slotOf(handle);
    return slot != nullptr && !slot->stopped;
}

bool SequenceScheduler::isRunning(ObjectId owner, std::string_view name) const {
    for (const std::uint32_t index : m_running) {
        if (index != kHole && !m_slots[index].stopped && m_slots[index].owner == owner &&
            m_slots[index].name == name) {
            return true;
        }
    }
    return false;
}

bool SequenceScheduler::due(const SequenceWait& wait) const {
    if (m_time.frameCount() <= wait.sinceFrame) {
        return false;
    }
    switch (wait.kind) {
    case SequenceWait::Kind::None:
    case SequenceWait::Kind::Frame:
        return true;
    case SequenceWait::Kind::Scaled:
        return m_time.preciseTime() + kTimeTolerance >= wait.until;
    case SequenceWait::Kind::Real:
        return m_time.preciseUnscaledTime() + kTimeTolerance >= wait.until;
    case SequenceWait::Kind::Condition:
        return wait.condition();
    case SequenceWait::Kind::Signal:
        return wait.signal->count > wait.firedBefore;
    case SequenceWait::Kind::Sequence:
        return !isRunning(wait.sequence);
    }
    return true;
}

void SequenceScheduler::resumeDue() {
    // Sequences started during this pass have run already and wait for a later frame.
    const std::size_t count = m_running.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = m_running[i];
        if (index == kHole || m_slots[index].stopped) {
            continue;
        }
        if (due(m_slots[index].coroutine.promise().wait)) {
            resume(index);
        }
    }
    if (m_holes > 0) {
        std::erase(m_running, kHole);
        for (std::size_t i = 0; i < m_running.size(); ++i) {
            m_slots[m_running[i]].runningPosition = static_cast<std::uint32_t>(i);
        }
        m_holes = 0;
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
    for (const Slot& slot : m_slots) {
        if (slot.coroutine && &slot.coroutine.promise() == &promise) {
            Log::error("Sequence '{}' ended by an exception: {}", slot.name, what);
            return;
        }
    }
    Log::error("A sequence ended by an exception: {}", what);
}

} // namespace engine
