// Values kept in numbered slots and reached through generational ids: an id whose value has
// been removed finds nothing, even once its slot holds a newer value. The last slot freed is
// the first reused, so once a pool has grown to its busiest, adding and removing allocate
// nothing. Objects, timed sequences and tweens are all kept in one.
#pragma once

#include "engine/base/SlotId.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class T> class SlotPool {
public:
    SlotId add(T value) {
        if (m_free.empty()) [[unlikely]] {
            grow();
        }
        const std::uint32_t index = m_free.back();
        m_free.pop_back();
        Slot& slot = m_slots[index];
        slot.value = std::move(value);
        return {index, slot.generation};
    }

    // Lets go of the value at once. Returns whether the id was live; a stale id is ignored.
    bool remove(SlotId id) {
        if (get(id) == nullptr) {
            return false;
        }
        Slot& slot = m_slots[id.index];
        slot.value = T{};
        slot.generation = nextGeneration(slot.generation);
        m_free.push_back(id.index);
        return true;
    }

    // The value, or nullptr for an id that is stale or none. Only a later add may move it.
    T* get(SlotId id) {
        if (id.index >= m_slots.size()) {
            return nullptr;
        }
        Slot& slot = m_slots[id.index];
        return slot.generation == id.generation ? &slot.value : nullptr;
    }
    const T* get(SlotId id) const { return const_cast<SlotPool&>(*this).get(id); }

    std::size_t liveCount() const { return m_slots.size() - m_free.size(); }

private:
    // Out of the way of add, which then stays small enough to be inlined where it is called.
    [[gnu::noinline]] void grow() {
        m_free.push_back(static_cast<std::uint32_t>(m_slots.size()));
        m_slots.emplace_back();
    }

    struct Slot {
        // A free slot holds the generation its next value will have; no id of it has that yet.
        std::uint32_t generation = 1;
        T value{};
    };
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
};

} // namespace engine
