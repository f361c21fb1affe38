/*
 * Checks the fit of a camera to 16:9 by bars at the sides or at top and bottom, with a black
 * camera behind them. The fit's results live in static members, so they outlast a single component
 * and a single test, and the fixture has to clear them. Adding the component already makes the
 * fit, which is why most checks follow without a frame. A later change of screen size needs a call
 * to SetCamera.
 */
#include "game/camera/CameraRatio.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

#include <limits>

using namespace engine;
using game::CameraRatio;

namespace {

class CameraRatioTest : public testing_support::EngineTest {
protected:
    // What an earlier test's instances shared names objects of a world that is gone.
    CameraRatioTest() {
        CameraRatio::cam = nullptr;
        CameraRatio::backgroundCam = nullptr;
    }
    Camera& mainCamera() {
        GameObject& o = object("Main Camera");
        o.setTag(std::string(Camera::kMainCameraTag));
        return o.addComponent<Camera>();
    }
    static void screen(int w, int h) { Engine::renderer().setScreenSize(w, h); }
};

TEST_F(CameraRatioTest, AspectsEqualInTwoDecimalsKeepTheWholeScreenAndNoBackground) {
    // 1334 / 750 is 1.7787 and 16 / 9 is 1.7778; both round to 1.78, so the small difference earns
    // no bars.
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1334, 750}}) {
        screen(w, h);
        Camera& cam = mainCamera();
        // Starts from an odd viewport, so that the whole-screen result must have been written by
        // the fit.
        cam.viewport = {0.1f, 0.1f, 0.5f, 0.5f};
        cam.gameObject().addComponent<CameraRatio>();
        EXPECT_EQ(cam.viewport, (std::array<float, 4>{0, 0, 1, 1})) << w << " x " << h;
        EXPECT_FALSE(CameraRatio::backgroundCam) << w << " x " << h;
        // The tagged camera has to go before the next round makes another one with the same tag.
        world().destroy(cam.gameObject());
        frames(1);
    }
}

TEST_F(CameraRatioTest, AWiderScreenIsPillarboxedOverABlackBackgroundCamera) {
    screen(2560, 1080);
    Camera& cam = mainCamera();
    cam.gameObject().addComponent<CameraRatio>();
    // 16:9 at a height of 1080 is 1920 wide: 1920 / 2560 = 0.75, and the remaining quarter is
    // split into two bars of 0.125, or 320 pixels.
    EXPECT_NEAR(cam.viewport[0], 0.125f, 1e-6f);
    EXPECT_NEAR(cam.viewport[2], 0.75f, 1e-6f);
    EXPECT_EQ(cam.viewport[1], 0);
    EXPECT_EQ(cam.viewport[3], 1);
    ASSERT_TRUE(CameraRatio::backgroundCam);
    const Camera& background = *CameraRatio::backgroundCam;
    EXPECT_EQ(background.gameObject().name(), "BackgroundCam");
    // The lowest depth puts this camera behind the others, and an empty culling mask keeps scene
    // objects out of it, so it contributes just its black.
    EXPECT_EQ(background.depth, float(std::numeric_limits<int>::min()));
    EXPECT_EQ(background.cullingMask, 0);
    EXPECT_EQ(background.backgroundColor, Color::black());
    EXPECT_EQ(CameraRatio::xOffset(), 320);
    EXPECT_EQ(CameraRatio::screenWidth(), 1920);
    EXPECT_EQ(CameraRatio::screenHeight(), 1080);

    // The screen turns 16:9 and a new fit takes the background away again.
    screen(1920, 1080);
    CameraRatio::SetCamera();
    frames(1);
    EXPECT_EQ(cam.viewport, (std::array<float, 4>{0, 0, 1, 1}));
    EXPECT_FALSE(CameraRatio::backgroundCam);
}

TEST_F(CameraRatioTest, ATallerScreenIsLetterboxedAndTheMouseIsMeasuredInsideIt) {
    screen(1000, 1000);
    Camera& cam = mainCamera();
    cam.gameObject().addComponent<CameraRatio>();
    EXPECT_NEAR(cam.viewport[1], 0.21875f, 1e-6f);
    EXPECT_NEAR(cam.viewport[3], 0.5625f, 1e-6f);
    // The picture is 1000 * 9 / 16 = 562.5 high, which leaves 218.75 below it. The offset drops
    // the fraction, while screenRect keeps it.
    EXPECT_EQ(CameraRatio::yOffset(), 218);
    const Rect rect = CameraRatio::screenRect();
    EXPECT_NEAR(rect.y, 218.75f, 1e-3f);
    EXPECT_NEAR(rect.height, 562.5f, 1e-3f);
}

TEST_F(CameraRatioTest, ACameraOnItsOwnObjectWinsOverTheMainOne) {
    screen(2560, 1080);
    Camera& main = mainCamera();
    GameObject& own = object("Side");
    Camera& side = own.addComponent<Camera>();
    own.addComponent<CameraRatio>();
    EXPECT_EQ(CameraRatio::cam.get(), &side);
    // The main camera's untouched viewport shows that the fit went to the side camera alone.
    EXPECT_EQ(main.viewport, (std::array<float, 4>{0, 0, 1, 1}));
}

TEST_F(CameraRatioTest, WithoutAnyCameraItSaysSoAndChangesNothing) {
    object("Lonely").addComponent<CameraRatio>();
    const auto errors = takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "No camera available");
}

} // namespace
