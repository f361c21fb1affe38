/*
 * Checks that sorting layer names give their drawing order and turn back into the same names, and
 * that a renderer keeps its layer when given an unknown name.
 */
#include "engine/render/SortingLayer.h"

#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

TEST(SortingLayerTest, NamesGiveTheDrawingOrderAndBack) {
    const std::pair<std::string_view, int> expected[] = {
        {"Background", 0}, {"Default", 1}, {"Foreground", 2}, {"UI", 3}, {"FrontUI", 4}};
    for (const auto& [name, order] : expected) {
        const std::optional<SortingLayer> layer = sortingLayerNamed(name);
        ASSERT_TRUE(layer) << name;
        EXPECT_EQ(sortingLayerOrder(*layer), order) << name;
        EXPECT_EQ(sortingLayerName(*layer), name);
    }
    // Case counts: 'UI' is found above, 'ui' is not.
    EXPECT_FALSE(sortingLayerNamed("ui"));
    EXPECT_FALSE(sortingLayerNamed(""));
}

class DrawableLayerTest : public testing_support::EngineTest {};

TEST_F(DrawableLayerTest, AnUnknownLayerNameIsRefusedAndTheLayerKept) {
    SpriteRenderer& s = object().addComponent<SpriteRenderer>();
    EXPECT_TRUE(s.setSortingLayerName("FrontUI"));
    EXPECT_EQ(s.sortingLayer, SortingLayer::FrontUI);
    // FrontUI was set first, so falling back to some other layer would show here. The refusal also
    // logs one error that quotes the name.
    EXPECT_FALSE(s.setSortingLayerName("Sky"));
    EXPECT_EQ(s.sortingLayer, SortingLayer::FrontUI);
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("no sorting layer 'Sky'")));
}

} // namespace
