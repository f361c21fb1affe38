// A minigame's home button, touched through the screen as a child touches it.
#include "game/flow/GlobalBackButton.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/null/RecordingAdNetwork.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/monetisation/AdmobAds.h"
#include "game/touch/TouchFixture.h"
#include "game/touch/TouchGameObject.h"
#include "LoadingScreenFixture.h"
#include "support/Logged.h"

#include <gmock/gmock.h>

using namespace engine;
using game::GlobalBackButton;
using game::TouchGameObject;

namespace {

// World coordinates, not screen pixels: the home button is a scene object found through physics,
// unlike the menu's UI icons.
constexpr Vec2 kHome{3, 2};

// A minigame with the run's loading screen and ads, its canvas holding the back button's
// image, and (unless a test takes it away) the scene's home button, a unit box at kHome.
class GlobalBackButtonTest : public touch_testing::TouchFixture {
protected:
    GlobalBackButtonTest() {
        // This fixture derives from the touch tests' fixture and not from LoadingScreenFixture, so
        // it has to reset the scene list and the static loading screen itself. Otherwise a screen
        // left by an earlier test could still be pointed to.
        flow_testing::resetLoadingScreens();
        game::AdmobAds::instance = nullptr;
        object("AdmobAds").addComponent<game::AdmobAds>();
        home = &object("scene-home-btn");
        home->transform().setPosition(Vec3(kHome, 0));
        canvasObject = &object("Canvas");
        canvas = &canvasObject->addComponent<ui::Canvas>();
        // Starts on a layer other than the one the back button is expected to set, so that the
        // change to UI can be seen.
        canvas->sortingLayer = SortingLayer::FrontUI;
    }

    // The back button, woken as a scene file wakes it: once the whole scene is there.
    GlobalBackButton& backButton() {
        // The order matters: the object is placed under the canvas and given its image before
        // GlobalBackButton is added, since the button works with both. The frame after that lets
        // it start and prepare the home button, so a tap may follow at once.
        GameObject& o = flow_testing::child(*canvasObject, "Back Button");
        image = &o.addComponent<ui::Image>();
        auto& button = o.addComponent<GlobalBackButton>();
        frames(1);
        return button;
    }
    std::vector<std::string> said() const {
        return testing_support::logged(LogLevel::Info, m_from);
    }
    bool hidBanner() const {
        const std::vector<std::string> lines = said();
        return std::find(lines.begin(), lines.end(), "Hide Banner.") != lines.end();
    }
    // Frames until the scene changes or `limit` have run; the scene loads on a worker thread.
    std::string sceneAfter(int limit) {
        // The loop stops as soon as a scene is active, so a large limit costs time only when
        // nothing loads. The result is then the empty name, which the tests for staying put
        // expect.
        for (int frame = 0; frame < limit && flow_testing::activeScene().empty(); ++frame) {
            frames(1);
        }
        return flow_testing::activeScene();
    }

    GameObject* home = nullptr;
    GameObject* canvasObject = nullptr;
    ui::Canvas* canvas = nullptr;
    ui::Image* image = nullptr;

private:
    Installed<platform::AdsSdk> m_ads{std::make_unique<platform::RecordingAdNetwork>()};
    // Taken before the constructor's body runs, so the ads' own start is in the range as well.
    // That does no harm, because hidBanner() looks for one exact line that the start does not log.
    std::uint64_t m_from = Log::nextSequence();
};

TEST_F(GlobalBackButtonTest, MakesTheScenesHomeButtonATouchableTriggerAndHidesItsOwnImage) {
    backButton();
    const auto* area = home->getComponent<BoxCollider2D>();
    ASSERT_NE(area, nullptr);
    // The home button was created as a bare object in the constructor, so both the collider and
    // the touch component found here were added by the back button.
    EXPECT_TRUE(area->isTrigger);
    const auto* touch = home->getComponent<TouchGameObject>();
    ASSERT_NE(touch, nullptr);
    EXPECT_FALSE(touch->touchFromOut);
    EXPECT_FALSE(image->enabled()) << "only the scene's button is seen";
    EXPECT_EQ(canvas->sortingLayer, SortingLayer::UI);
}

TEST_F(GlobalBackButtonTest, ATapOnTheHomeButtonGoesBackToTheMenuAndHidesTheBanner) {
    flow_testing::makeLoadingScreen();
    backButton();
    tap(kHome);
    EXPECT_TRUE(hidBanner());
    EXPECT_EQ(sceneAfter(100000), "Second") << "scene index 1, the menu";
}

TEST_F(GlobalBackButtonTest, AFingerThatDoesNotComeDownOnTheButtonGoesNowhere) {
    flow_testing::makeLoadingScreen();
    backButton();
    // The unit box reaches from x = 2.5 to 3.5. The first finger starts at x = 5, passes x = 4 and
    // lifts at 3, inside the box; the second stays at 3.6, just 0.1 beyond the edge.
    const struct {
        const char* finger;
        Vec2 down;
        Vec2 up;
    } cases[] = {
        {"slides onto it and lifts there", kHome + Vec2(2, 0), kHome},
        {"comes down beside it", kHome + Vec2(0.6f, 0), kHome + Vec2(0.6f, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.finger);
        touch(TouchPhase::Began, c.down);
        touch(TouchPhase::Moved, (c.down + c.up) * 0.5f);
        touch(TouchPhase::Moved, c.up);
        touch(TouchPhase::Stationary, c.up);
        touch(TouchPhase::Ended, c.up);
        // Checked after each gesture, because the flag is raised at once while the menu's load
        // takes an unknown number of frames. An unchanged scene alone would be weaker proof.
        EXPECT_FALSE(game::GameLoadingScreen::myGameLoadingScreen->onTransition);
    }
    EXPECT_FALSE(hidBanner());
    EXPECT_EQ(sceneAfter(120), "");
}

TEST_F(GlobalBackButtonTest, ASceneWithoutTheHomeButtonKeepsTheImageAndAddsNothing) {
    // The object has to be gone before the back button wakes and looks for it, so the destruction
    // is immediate. The home pointer is dangling from here on and must not be used in the rest of
    // the test.
    world().destroyImmediate(*home);
    backButton();
    EXPECT_TRUE(image->enabled());
    int added = 0;
    // The whole world is searched and not just the back button, so a component put on some other
    // object by mistake is found too.
    world().forEachObject([&added](const GameObject& o) {
        added += o.getComponent<TouchGameObject>() != nullptr ? 1 : 0;
        added += o.getComponent<BoxCollider2D>() != nullptr ? 1 : 0;
    });
    EXPECT_EQ(added, 0);
}

TEST_F(GlobalBackButtonTest, WithoutALoadingScreenATapStaysAndLeavesTheBanner) {
    backButton();
    tap(kHome);
    // The banner stays up because the child stays in the minigame: hiding it belongs to leaving,
    // and without a loading screen nobody leaves.
    EXPECT_FALSE(hidBanner());
    EXPECT_EQ(sceneAfter(120), "");
}

TEST_F(GlobalBackButtonTest, ABackButtonOutsideACanvasSaysSo) {
    GameObject& o = object("Back Button");
    o.addComponent<ui::Image>();
    o.addComponent<GlobalBackButton>();
    // Taken after the component has been added, so the error has to come from the frame that
    // follows, when the button starts. ElementsAre allows no second error.
    const std::uint64_t from = Log::nextSequence();
    frames(1);
    EXPECT_THAT(testing_support::logged(LogLevel::Error, from),
                testing::ElementsAre(testing::HasSubstr("needs a Canvas on its parent")));
}

} // namespace
