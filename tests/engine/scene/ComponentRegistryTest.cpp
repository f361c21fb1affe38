/*
 * Checks that the component registry keeps one class per name: a second class whose unqualified
 * name is taken is refused with an error naming both classes, while entering the holder again
 * succeeds without one.
 */
#include "engine/scene/ComponentRegistry.h"

#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

// A game class that happens to share an engine class's name.
namespace game_side {
class Transform : public engine::Behaviour {};
} // namespace game_side

namespace {

class ComponentRegistryTest : public testing_support::EngineTest {};

TEST_F(ComponentRegistryTest, ANameAnotherClassHoldsIsRefusedAndTheFirstClassKeepsIt) {
    ComponentRegistry& registry = Engine::components();

    // Both classes shorten to "Transform", and the engine's own holds the name before the test
    // begins.
    EXPECT_FALSE(registry.add<game_side::Transform>());

    EXPECT_EQ(registry.find("Transform"), &componentType<engine::Transform>());
    EXPECT_THAT(takeErrors(), ElementsAre(AllOf(HasSubstr("game_side::Transform"),
                                                HasSubstr("engine::Transform"))));
}

TEST_F(ComponentRegistryTest, EnteringTheSameClassAgainChangesNothing) {
    ComponentRegistry& registry = Engine::components();

    EXPECT_TRUE(registry.add<engine::Transform>());

    EXPECT_EQ(registry.find("Transform"), &componentType<engine::Transform>());
    EXPECT_TRUE(takeErrors().empty());
}

} // namespace
