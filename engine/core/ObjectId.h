// The identity of a live engine object: a slot index and the slot's generation, so that an id
// outliving its object never finds a newer object that reuses the slot.
#pragma once

#include <cstdint>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 is never live: a default id names nothing

    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

} // namespace engine
