/*
 * Opens camera scenes by name, sets a canvas with a home button in them, and checks where the
 * component under test puts the button, how it sets the canvas up and which fitter it leaves on
 * the camera. A test first calls openScene(), which finds the camera, and then canvas(), which
 * wakes the component in that scene and keeps the button in home. The placing already happens on
 * waking, so most checks follow directly; CalculatePosition() is called by hand only to show that
 * repeats do no harm.
 */
#include "game/minigame/CanvasBaseMinigames.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/AdaptativeCameraLandscape.h"
#include "game/camera/AdaptativeCameraPortrait.h"
#include "support/EngineTest.h"

using namespace engine;
using game::AdaptativeCameraLandscape;
using game::AdaptativeCameraPortrait;
using game::CanvasBaseMinigames;
using Orientation = CanvasBaseMinigames::Orientation;

namespace {

class CanvasBaseMinigamesTest : public testing_support::EngineTest {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it, and mainCamera then
    // keeps its earlier value.
    void openScene(const char* name) {
        ASSERT_TRUE(Engine::scenes().loadSceneList());
        ASSERT_TRUE(Engine::scenes().loadNow(*Engine::scenes().sceneNamed(name)));
        mainCamera = GameObject::find("Main Camera");
    }
    // A canvas with its home button, woken with the corner given.
    CanvasBaseMinigames& canvas(Orientation corner, bool withCanvas = true) {
        GameObject& holder = object("Canvas");
        // Inactive while it is put together, so that the component wakes at setActive(true) with
        // its corner, canvas and button already there.
        holder.setActive(false);
        holder.addComponent<ui::RectTransform>();
        if (withCanvas) {
            holder.addComponent<ui::Canvas>();
        }
        GameObject& button = object("Home");
        button.addComponent<ui::RectTransform>();
        button.transform().setParent(&holder.transform(), false);
        auto& base = holder.addComponent<CanvasBaseMinigames>();
        base.position = corner;
        holder.setActive(true);
        home = button.getComponent<ui::RectTransform>();
        return base;
    }
    // Counts with getComponents, since a single lookup could not tell one fitter from two.
    template <class Fitter> int fitters() const {
        return int(mainCamera->getComponents<Fitter>().size());
    }

    GameObject* mainCamera = nullptr;
    ui::RectTransform* home = nullptr;
};

// The one anchor is expected as both anchorMin and anchorMax, so the button hangs on a point and
// does not stretch.
struct PlaceCase {
    const char* scene;
    Orientation corner;
    Vec2 anchor;
    float scale;
    Vec2 anchoredPosition;
};

// Offsets lead inward from the anchor: x is positive on the left and negative on the right. The
// portrait pair is not a mirror image (134 against -138), so neither value can be derived from the
// other.
const PlaceCase kPlaces[] = {
    {"CameraOnlyPortrait", Orientation::Left, {0, 1}, 1.3671f, {134, -340}},
    {"CameraOnlyPortrait", Orientation::Right, {1, 1}, 1.3671f, {-138, -340}},
    {"CameraOnlyLandscape", Orientation::Left, {0, 1}, 2.4f, {277, -531}},
    {"CameraOnlyLandscape", Orientation::Right, {1, 1}, 2.4f, {-277, -531}},
    // Both words: the landscape row comes last and wins.
    {"CameraOnlyPortraitLandscape", Orientation::Right, {1, 1}, 2.4f, {-277, -531}},
};

TEST_F(CanvasBaseMinigamesTest, TheHomeButtonGoesToItsCornerForTheScenesOrientation) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(testing::Message() << c.scene << " corner " << int(c.corner));
        openScene(c.scene);
        canvas(c.corner);
        EXPECT_EQ(home->anchorMin, c.anchor);
        EXPECT_EQ(home->anchorMax, c.anchor);
        EXPECT_EQ(home->anchoredPosition, c.anchoredPosition);
        // The factor goes to x and y only; z is expected to be 0, not 1.
        EXPECT_EQ(home->transform().localScale(), Vec3(c.scale, c.scale, 0));
    }
}

TEST_F(CanvasBaseMinigamesTest, ACustomCornerOrANameWithoutOrientationLeavesTheButton) {
    // Each pair lacks one condition: the first has an orientation in the scene's name but a custom
    // corner, the second a real corner but no orientation.
    for (const auto& [scene, corner] : {std::pair{"CameraOnlyLandscape", Orientation::Custom},
                                        std::pair{"CameraOnly", Orientation::Left}}) {
        openScene(scene);
        canvas(corner);
        EXPECT_EQ(home->anchoredPosition, Vec2(0, 0)) << scene;
        EXPECT_EQ(home->transform().localScale(), Vec3(1)) << scene;
    }
}

TEST_F(CanvasBaseMinigamesTest, TheCanvasDrawsThroughTheMainCameraInFront) {
    openScene("CameraOnlyLandscape");
    canvas(Orientation::Left);
    const auto* drawn = GameObject::find("Canvas")->getComponent<ui::Canvas>();
    EXPECT_EQ(drawn->renderMode, ui::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(drawn->worldCamera.get(), mainCamera->getComponent<Camera>());
    EXPECT_EQ(drawn->sortingOrder, 999);
    EXPECT_EQ(drawn->sortingLayer, SortingLayer::FrontUI);
}

TEST_F(CanvasBaseMinigamesTest, TheCameraEndsWithExactlyOneFitterOfTheOrientation) {
    openScene("CameraOnlyPortrait");
    // The wrong fitter is there before the component wakes, so the zero below proves a removal.
    mainCamera->addComponent<AdaptativeCameraLandscape>();
    CanvasBaseMinigames& base = canvas(Orientation::Left);
    for (int i = 0; i < 3; ++i) {
        base.CalculatePosition();
    }
    // No frame has run since the calls, so the counts must already be right when
    // CalculatePosition() returns.
    EXPECT_EQ(fitters<AdaptativeCameraPortrait>(), 1);
    EXPECT_EQ(fitters<AdaptativeCameraLandscape>(), 0);

    openScene("CameraOnlyLandscape");
    mainCamera->addComponent<AdaptativeCameraPortrait>();
    CanvasBaseMinigames& again = canvas(Orientation::Left);
    again.CalculatePosition();
    EXPECT_EQ(fitters<AdaptativeCameraLandscape>(), 1);
    EXPECT_EQ(fitters<AdaptativeCameraPortrait>(), 0);
    // The size is read after two frames, to give the remaining fitter its turn.
    frames(2);
    EXPECT_FLOAT_EQ(mainCamera->getComponent<Camera>()->orthographicSize, 5.4f) << "fitted 16:9";
}

TEST_F(CanvasBaseMinigamesTest, WithoutACanvasItSaysSoAndLeavesEverythingAlone) {
    openScene("CameraOnlyLandscape");
    canvas(Orientation::Left, false);
    const auto errors = takeErrors();
    // Asserted before errors[0] is read, which would be out of range in an empty list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Debe tener el componente");
    EXPECT_EQ(home->anchoredPosition, Vec2(0, 0));
}

} // namespace
