/*
 * Holds one array of behaviours per frame step, while each behaviour remembers its slot in every
 * array. Enabling queues an id, and beginFrame turns queued ids into a start call and list
 * entries. Removal only nulls a slot, so indexes stay valid during a walk until compact renumbers
 * them.
 */
#include "engine/core/FrameLists.h"

#include <algorithm>

namespace engine {

void FrameLists::enlist(Behaviour& behaviour) {
    // The flag keeps a behaviour queued once, however often it is enabled before the next frame.
    if (!behaviour.m_pendingStart) {
        behaviour.m_pendingStart = true;
        // An id is queued, not a pointer, because the object may be gone by the time beginFrame
        // looks it up.
        m_pending.push_back(behaviour.id());
    }
}

// A queued start is left in place; beginFrame skips it if the behaviour is still disabled.
void FrameLists::withdraw(Behaviour& behaviour) {
    for (std::size_t s = 0; s < kFrameStepCount; ++s) {
        std::int32_t& slot = behaviour.m_listSlot[s];
        if (slot >= 0) {
            m_lists[s][static_cast<std::size_t>(slot)] = nullptr;
            slot = -1;
            m_holes = true;
        }
    }
}

void FrameLists::drop(Behaviour& behaviour, FrameStep step) {
    const auto s = static_cast<std::size_t>(step);
    // Without this bit beginFrame will not add the behaviour to that list again.
    behaviour.m_steps &= static_cast<std::uint8_t>(~(1u << s));
    std::int32_t& slot = behaviour.m_listSlot[s];
    if (slot >= 0) {
        m_lists[s][static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        m_holes = true;
    }
}

void FrameLists::compact() {
    for (std::size_t s = 0; s < kFrameStepCount; ++s) {
        auto& list = m_lists[s];
        // Order is kept: [A, null, C] becomes [A, C], and C's slot goes from 2 to 1.
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i]->m_listSlot[s] = static_cast<std::int32_t>(i);
        }
    }
    m_holes = false;
}

void FrameLists::beginFrame() {
    if (m_holes) {
        compact();
    }
    // Behaviours enabled by the starts below wait for the next frame.
    std::vector<ObjectId> pending;
    // Starts may call enlist, which must not grow the vector being looped over.
    pending.swap(m_pending);
    for (ObjectId id : pending) {
        auto* behaviour = static_cast<Behaviour*>(ObjectTable::get(id));
        if (behaviour == nullptr) {
            continue;
        }
        behaviour->m_pendingStart = false;
        if (!behaviour->isActiveAndEnabled()) {
            continue;
        }
        if (!behaviour->m_started) {
            // Set before the call, so start runs once in a behaviour's life; later enables only
            // rejoin the lists.
            behaviour->m_started = true;
            behaviour->start();
            // A start that disables and re-enables its behaviour has queued it again, so joining
            // waits for that entry.
            if (!behaviour->isActiveAndEnabled() || behaviour->m_pendingStart) {
                continue;
            }
        }
        for (std::size_t s = 0; s < kFrameStepCount; ++s) {
            if ((behaviour->m_steps & (1u << s)) && behaviour->m_listSlot[s] < 0) {
                behaviour->m_listSlot[s] = static_cast<std::int32_t>(m_lists[s].size());
                m_lists[s].push_back(behaviour);
            }
        }
    }
    if (m_pending.empty()) {
        m_pending.swap(pending);
        m_pending.clear(); // keeps the capacity for the next frame
    }
}

std::size_t FrameLists::size(FrameStep step) const {
    const auto& list = m_lists[static_cast<std::size_t>(step)];
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](Behaviour* b) { return b != nullptr; }));
}

} // namespace engine
