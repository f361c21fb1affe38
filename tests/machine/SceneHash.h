// A digest of the whole scene state, for telling whether two runs ended in the same place:
// every object in hierarchy order with its name, tag, layer, active flag and local
// transform, and each of its components with its type, its enabled flag and the fields it
// describes through its field visitor, written as the automation driver answers them
// (references by object path).
#pragma once

#include <cstdint>

namespace engine {
class World;
}

namespace testing_support {

std::uint64_t sceneHash(const engine::World& world);

} // namespace testing_support
