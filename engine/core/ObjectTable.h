// The table every engine object is entered in while it lives. Handles look objects up here,
// so a handle to a destroyed object finds nothing instead of freed memory.
#pragma once

#include "engine/core/ObjectId.h"

#include <vector>

namespace engine {

class Object;

class ObjectTable {
public:
    static ObjectId add(Object* object);
    static void remove(ObjectId id);

    static Object* get(ObjectId id) {
        if (id.index >= s_slots.size()) {
            return nullptr;
        }
        const Slot& slot = s_slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

    static std::size_t liveCount() { return s_slots.size() - s_free.size(); }

private:
    struct Slot {
        std::uint32_t generation = 1;
        Object* object = nullptr;
    };
    static inline std::vector<Slot> s_slots;
    static inline std::vector<std::uint32_t> s_free;
};

} // namespace engine
