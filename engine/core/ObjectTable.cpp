/*
 * Hands out slots, reusing the one freed last before growing the table.
 */
#include "engine/core/ObjectTable.h"

namespace engine {

ObjectId ObjectTable::add(Object* object) {
    std::uint32_t index;
    if (!s_free.empty()) {
        index = s_free.back();
        s_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s_slots.size());
        s_slots.emplace_back();
    }
    s_slots[index].object = object;
    return {index, s_slots[index].generation};
}

void ObjectTable::remove(ObjectId id) {
    if (get(id) == nullptr) {
        return;
    }
    Slot& slot = s_slots[id.index];
    // Moving the generation on makes every id given for this slot so far stale, so a second remove
    // stops at the check above.
    slot.object = nullptr;
    // Generation 0 stays reserved for "no object".
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    s_free.push_back(id.index);
}

} // namespace engine
