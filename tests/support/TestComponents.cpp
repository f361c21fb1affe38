/*
 * Adds the test component types to a registry, as the engine fixture does when it is constructed.
 */
#include "support/TestComponents.h"

#include "engine/scene/ComponentRegistry.h"

namespace testing_support {

void registerTestComponents(engine::ComponentRegistry& registry) {
    registry.add<Recorder>();
    registry.add<Idle>();
    registry.add<Everything>();
    registry.add<Needy>();
}

} // namespace testing_support
