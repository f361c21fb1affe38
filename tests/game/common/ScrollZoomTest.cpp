/*
 * Checks how a scrolled list picks the item nearest its view's centre, moves the content to bring
 * that item there and enlarges it. Each test builds an inactive list, adjusts it, then activates
 * it and runs a frame, so the component starts with its final settings. Frames drive the slide and
 * the growth; touches go straight to the component or through the engine's input. Places are read
 * back in world coordinates.
 */
#include "game/common/ScrollZoom.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"
#include "game/touch/TouchHandler.h"

#include <glm/geometric.hpp>

using namespace engine;
using engine::ui::RectTransform;
using game::ScrollZoom;
using Type = ScrollZoom::ScrollType;

namespace {

// A 300 × 100 view whose lower-left corner (its pivot) stands at (500, 300), so its centre
// is (650, 350); its content fills it and holds the items with their lower-left corners (their
// pivots) at the given places.
class ScrollZoomTest : public ui_testing::UiFixture {
protected:
    // Returns the list still inactive, so the caller can change scales or fields before begin.
    // Items are appended to m_items, so one call per test keeps index 0 the first place given.
    ScrollZoom& list(std::vector<Vec2> places, Type type = Type::X, float animTime = 0.15f) {
        GameObject& view = element(canvas(), "list", {500, 300}, {800, 400}).gameObject();
        view.setActive(false);
        RectTransform& contentRect = element(view.transform(), "content", {0, 0}, {300, 100});
        auto& scroll = view.addComponent<ui::ScrollRect>();
        scroll.content = Ref<RectTransform>(contentRect);
        scroll.movementType = ui::MovementType::Unrestricted;
        // With no inertia and no bounds to pull it back, the content is moved by the component or
        // by the test itself.
        scroll.inertia = false;
        m_content = &contentRect.transform();
        for (Vec2 at : places) {
            m_items.push_back(&element(*m_content, "item", at, at + Vec2(50)).transform());
        }
        view.addComponent<game::TouchHandler>();
        auto& zoom = view.addComponent<ScrollZoom>();
        zoom.scrollType = type;
        zoom.animTime = animTime;
        zoom.zoomSize = 1.5f;
        zoom.zoomTime = 0.1f;
        return zoom;
    }
    // Activated, and its first frame run: the layout places the items, then it starts.
    void begin(ScrollZoom& zoom) {
        zoom.gameObject().setActive(true);
        frames(1);
    }
    float scaleOf(std::size_t item) const { return m_items[item]->localScale().x; }
    // Distance from the view's centre to the item's pivot, its lower-left corner, not its middle.
    // With the content unmoved, an item placed at 120 stands at 620 and gives -30.
    float centredX(std::size_t item) const { return m_items[item]->position().x - 650; }

    Transform* m_content = nullptr;
    std::vector<Transform*> m_items;
};

// Items 120 apart along the content, from the view's lower-left corner.
const std::vector<Vec2> kRow{{0, 50}, {120, 50}, {240, 50}, {360, 50}};

TEST_F(ScrollZoomTest, ItStartsWithTheNearestItemCentredAndEnlarged) {
    ScrollZoom& zoom = list(kRow);
    // An own scale other than 1, set before the start, tells keeping a scale apart from resetting
    // it to 1.
    m_items[2]->setLocalScale(Vec3(0.8f));
    begin(zoom);
    // The four items start at -150, -30, 90 and 210 from the centre, so item 1 is the nearest.
    EXPECT_EQ(zoom.getCloseItem(), m_items[1]->gameObject().getComponent<RectTransform>());
    frames(30);
    EXPECT_NEAR(centredX(1), 0, 1e-3) << "slid into the centre";
    EXPECT_FLOAT_EQ(scaleOf(1), 1.5f);
    EXPECT_FLOAT_EQ(scaleOf(0), 1);
    EXPECT_FLOAT_EQ(scaleOf(2), 0.8f) << "the others keep their own scale";
}

struct AxisCase {
    Type type;
    Vec3 contentMoves;
};

class ScrollZoomAxisTest : public ScrollZoomTest, public testing::WithParamInterface<AxisCase> {};

TEST_P(ScrollZoomAxisTest, CentringMovesTheContentOnlyAlongItsAxes) {
    // The only item sits 40 right of and 30 below the view's centre.
    ScrollZoom& zoom = list({{190, 20}}, GetParam().type, 0);
    begin(zoom);
    // The item at (690, 320) needs the content to move by (-40, 30) to reach (650, 350); X and Y
    // take one part of that each, ANY takes both.
    EXPECT_EQ(m_content->position(), Vec3(500, 300, 0) + GetParam().contentMoves)
        << "with animTime 0 it jumps at once";
}

INSTANTIATE_TEST_SUITE_P(Axes, ScrollZoomAxisTest,
                         testing::Values(AxisCase{Type::X, {-40, 0, 0}},
                                         AxisCase{Type::Y, {0, 30, 0}},
                                         AxisCase{Type::ANY, {-40, 30, 0}}));

TEST_F(ScrollZoomTest, WithAnimTimeTheContentSlidesRatherThanJumps) {
    ScrollZoom& zoom = list({{190, 50}});
    begin(zoom);
    // The first frame only sets the slide going. The item stands at 690, so the content is bound
    // for 460.
    EXPECT_EQ(m_content->position().x, 500);
    frames(4);
    EXPECT_GT(m_content->position().x, 460);
    EXPECT_LT(m_content->position().x, 500);
    frames(10);
    EXPECT_NEAR(m_content->position().x, 460, 1e-3);
}

TEST_F(ScrollZoomTest, OnATieTheEarlierItemWins) {
    ScrollZoom& zoom = list({{100, 50}, {200, 50}}, Type::X, 0); // 50 either side
    begin(zoom);
    EXPECT_NEAR(centredX(0), 0, 1e-3);
    frames(10);
    EXPECT_FLOAT_EQ(scaleOf(0), 1.5f);
    EXPECT_FLOAT_EQ(scaleOf(1), 1);
}

TEST_F(ScrollZoomTest, WhileDraggingOnlyTheEnlargedItemFollows) {
    ScrollZoom& zoom = list(kRow, Type::X, 0);
    begin(zoom);
    frames(10);
    // Centring item 1 had moved the content 30 right, which put item 2 at 120, so a drag of 100
    // leaves it at 20.
    m_content->translate({-100, 0, 0}); // dragged: item 2 is now nearest, 20 off
    zoom.touchMoved(0, {0, 0});
    frames(10);
    EXPECT_NEAR(centredX(2), 20, 1e-3) << "not centred while the finger moves";
    EXPECT_FLOAT_EQ(scaleOf(2), 1.5f);
    EXPECT_FLOAT_EQ(scaleOf(1), 1);
    zoom.touchEnded(0, {0, 0});
    // No frame runs between the lift and this check, so with animTime 0 the centring happens
    // inside touchEnded.
    EXPECT_NEAR(centredX(2), 0, 1e-3) << "the lift centres it";
}

TEST_F(ScrollZoomTest, TheLiftOfARealTouchSnapsTheList) {
    GameObject& eye = object("Main Camera"); // touches reach the dispatcher through it
    eye.setTag(std::string(Camera::kMainCameraTag));
    eye.addComponent<Camera>();
    ScrollZoom& zoom = list(kRow, Type::X, 0);
    begin(zoom);
    frames(1);
    m_content->translate({-100, 0, 0});
    Engine::input().injectTouch(0, TouchPhase::Began, {100, 100});
    // Each phase gets a frame of its own, so the press is handled before the lift comes in.
    frames(1);
    Engine::input().injectTouch(0, TouchPhase::Ended, {100, 100});
    frames(1);
    EXPECT_NEAR(centredX(2), 0, 1e-3);
}

TEST_F(ScrollZoomTest, TheLastRequestedScaleWins) {
    ScrollZoom& zoom = list(kRow, Type::X, 0);
    begin(zoom);
    frames(2); // item 1 is half grown
    // Item 1 is still the nearest and the content has not moved, yet this request holds: the
    // growth under way is dropped and item 1 shrinks back.
    zoom.zoomOnItem(m_items[3]->gameObject().getComponent<RectTransform>(), 2);
    frames(20);
    EXPECT_FLOAT_EQ(scaleOf(1), 1);
    EXPECT_FLOAT_EQ(scaleOf(3), 2);
}

TEST_F(ScrollZoomTest, ForcingAnItemCentresAndEnlargesIt) {
    ScrollZoom& zoom = list(kRow, Type::X, 0);
    begin(zoom);
    // Item 3 lies 360 along the content, so the content has to end at 290 to bring it to 650.
    zoom.forceToCenterOnItem(m_items[3]->gameObject());
    frames(20);
    EXPECT_NEAR(centredX(3), 0, 1e-3);
    EXPECT_FLOAT_EQ(scaleOf(3), 1.5f);
    EXPECT_FLOAT_EQ(scaleOf(1), 1);
}

TEST_F(ScrollZoomTest, AnEmptyListLeavesTheContentAlone) {
    ScrollZoom& zoom = list({}, Type::ANY, 0);
    begin(zoom);
    zoom.touchEnded(0, {0, 0});
    frames(5);
    EXPECT_EQ(zoom.getCloseItem(), nullptr);
    EXPECT_EQ(m_content->position(), Vec3(500, 300, 0));
}

} // namespace
