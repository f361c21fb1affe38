// The handle a slot pool hands out: a slot index and the slot's generation, so that a handle
// outliving its value never finds a newer value that reuses the slot.
#pragma once

#include <cstdint>

namespace engine {

struct SlotId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 is never live: a default id names nothing

    friend bool operator==(const SlotId&, const SlotId&) = default;
};

// The generation a slot takes when its value goes. It skips 0 when it wraps, so that a
// default id stays none however often a slot is reused.
constexpr std::uint32_t nextGeneration(std::uint32_t generation) {
    return generation == UINT32_MAX ? 1 : generation + 1;
}

} // namespace engine
