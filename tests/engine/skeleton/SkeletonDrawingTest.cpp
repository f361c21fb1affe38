// World skeletons on screen: the fixture "blocks" (tests/fixtures/skeletons/blocks) is a red
// square at its root and a blue bar three units along its arm, drawn at 10 pixels a unit.
#include "engine/core/Transform.h"
#include "engine/render/RenderTest.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <utility>
#include <vector>

using namespace engine;
using testing_support::ColorNear;
using testing_support::kBlack;
using testing_support::kBlue;
using testing_support::kGreen;
using testing_support::kRed;

namespace {

class SkeletonDrawingTest : public testing_support::RenderTest {
protected:
    SkeletonDrawingTest() {
        camera(kBlack);
        GameObject& o = object("blocks");
        o.setActive(false);
        blocks = &o.addComponent<SkeletonAnimation>();
        blocks->skeletonData = Engine::resources().load<SkeletonData>("skeletons/blocks/skeleton");
        o.setActive(true);
    }
    SkeletonAnimation* blocks = nullptr;
};

TEST_F(SkeletonDrawingTest, AttachmentsAreDrawnWhereTheirBonesAre) {
    ASSERT_NE(blocks->skeleton(), nullptr);
    EXPECT_THAT(at(100, 50), ColorNear(kRed, 8));
    EXPECT_THAT(at(130, 50), ColorNear(kBlue, 8));
    EXPECT_THAT(at(115, 50), ColorNear(kBlack, 0));
    blocks->setAnimation(0, "wave", false);
    frames(70); // held at its end: the arm points up
    EXPECT_THAT(at(100, 80), ColorNear(kBlue, 8));
    EXPECT_THAT(at(130, 50), ColorNear(kBlack, 0));
}

TEST_F(SkeletonDrawingTest, TheTintMultipliesAndANewSkinShowsAtOnce) {
    blocks->tint = Color{0, 1, 1, 1};
    frames(1);
    EXPECT_THAT(at(100, 50), ColorNear(kBlack, 8)) << "red times cyan";
    EXPECT_THAT(at(130, 50), ColorNear(kBlue, 8));
    blocks->tint = Color{1, 1, 1, 1};
    ASSERT_TRUE(blocks->setSkin("cool"));
    frames(1);
    EXPECT_THAT(at(100, 50), ColorNear(kBlue, 8));
}

TEST_F(SkeletonDrawingTest, ItSortsAmongSpritesByLayerAndOrder) {
    SpriteRenderer& square = this->square(kGreen, {0, 0, 0}, 2);
    blocks->sortingOrder = 1;
    frames(1);
    EXPECT_THAT(at(100, 50), ColorNear(kRed, 8));
    blocks->sortingLayer = SortingLayer::Background;
    frames(1);
    EXPECT_THAT(at(100, 50), ColorNear(kGreen, 8));
    square.gameObject().setActive(false);
    blocks->gameObject().setActive(false);
    frames(1);
    EXPECT_THAT(at(100, 50), ColorNear(kBlack, 0)) << "an inactive skeleton draws nothing";
}

// A UI skeleton is drawn by its canvas, in hierarchy order, at 100 canvas units a world unit:
// scaled by a tenth, "blocks" shows its square at the element's place and its bar 30 pixels
// to the right, and an image later in the hierarchy covers it.
// Only the painted part of an attachment is drawn, and in its place: the fixture "corner" is
// a 64-pixel square painted in its upper left quarter alone.
TEST_F(SkeletonDrawingTest, AnAttachmentIsDrawnAsThePartOfItsRegionThatIsPainted) {
    blocks->gameObject().setActive(false);
    GameObject& o = object("corner");
    o.setActive(false);
    SkeletonAnimation& corner = o.addComponent<SkeletonAnimation>();
    corner.skeletonData = Engine::resources().load<SkeletonData>("skeletons/corner/skeleton");
    o.setActive(true);
    ASSERT_NE(corner.atlas(), nullptr);
    std::vector<WorldVertex> vertices;
    std::vector<int> indices;
    corner.appendTriangles(vertices, indices);
    EXPECT_EQ(indices.size(), 6u);
    for (const WorldVertex& v : vertices) { // the upper left quarter, in world units
        EXPECT_LE(v.position.x, 0.0f);
        EXPECT_GE(v.position.y, 0.0f);
    }
    // The square spans 68..132 across and 18..82 up.
    EXPECT_THAT(at(84, 66), ColorNear(kRed, 8));
    for (const auto& [x, y] : {std::pair{116, 66}, {84, 34}, {116, 34}}) {
        EXPECT_THAT(at(x, y), ColorNear(kBlack, 0)) << x << ", " << y;
    }
    o.transform().setEulerAngles({0, 0, 180}); // the painted quarter turns to the lower right
    frames(1);
    EXPECT_THAT(at(116, 34), ColorNear(kRed, 8));
    EXPECT_THAT(at(84, 66), ColorNear(kBlack, 0));
}

TEST_F(SkeletonDrawingTest, ACanvasDrawsItsSkeletonInHierarchyOrder) {
    blocks->gameObject().setActive(false);
    GameObject& canvas = object("canvas");
    canvas.addComponent<ui::Canvas>();
    GameObject& o = object("dancer");
    o.transform().setParent(&canvas.transform(), false);
    o.transform().setLocalScale(Vec3(0.1f));
    o.setActive(false);
    auto& dancer = o.addComponent<SkeletonGraphic>();
    dancer.skeletonData = blocks->skeletonData;
    o.setActive(true);
    frames(1);
    // The canvas's origin is the screen's centre, (100, 50).
    EXPECT_THAT(at(100, 50), ColorNear(kRed, 8));
    EXPECT_THAT(at(130, 50), ColorNear(kBlue, 8));

    GameObject& cover = object("cover");
    cover.transform().setParent(&canvas.transform(), false);
    auto& rect = cover.addComponent<ui::RectTransform>();
    rect.sizeDelta = {20, 20};
    cover.addComponent<ui::Image>().color = Color{0, 1, 0, 1};
    frames(1);
    EXPECT_THAT(at(100, 50), ColorNear(kGreen, 8)) << "drawn after the skeleton";
    EXPECT_THAT(at(130, 50), ColorNear(kBlue, 8));
}

} // namespace
