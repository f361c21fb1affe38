/*
 * Checks how the camera fitters turn a screen size into a design height, an orthographic size and
 * a viewport. A test puts a fitter beside a camera, sets the screen size on the engine's shared
 * renderer and runs a frame before it reads the result. A table drives the three adaptative
 * layouts through one loop. The other tests cover when a refit happens, the tween of the target
 * width, the log, a missing camera, and two simpler fitters that work without a change of size.
 */
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/camera/AdaptativeCameraLandscape.h"
#include "game/camera/AdaptativeCameraPortrait.h"
#include "game/camera/FixedCameraRatio.h"
#include "game/camera/PixelDensityCamera.h"
#include "game/camera/ScaleWidthCamera.h"
#include "support/EngineTest.h"
#include "support/Logged.h"

#include <array>
#include <gmock/gmock.h>

using namespace engine;
using game::AdaptativeCamera;

namespace {

enum class Fitter { Landscape, Portrait, Fixed };

struct FitCase {
    Fitter fitter;
    int w, h;
    // The portrait rows with size 9.6 expect 0 here, since the fitter reports no design height for
    // those screens.
    int height; // design height chosen
    // In the landscape rows that fill the screen this is the design height / 200: 1280 x 800 gives
    // 1920 * 800 / 1280 = 1200, hence 6.0.
    float size;
    // x, y, width and height as fractions of the screen. At 2340 x 1080 the landscape picture is
    // 2160 pixels wide, so the width is 2160 / 2340 = 0.923 and x is half of what remains, 0.0385.
    std::array<float, 4> viewport;
};

constexpr std::array<float, 4> kWhole{0, 0, 1, 1};

// The layouts' own examples, and the edges of each threshold.
const FitCase kCases[] = {
    {Fitter::Landscape, 1920, 1080, 1080, 5.4f, kWhole},
    {Fitter::Landscape, 2160, 1080, 1080, 5.4f, kWhole}, // 1.125 exactly is not beyond
    {Fitter::Landscape, 2340, 1080, 1080, 5.4f, {0.0384615f, 0, 0.9230769f, 1}},
    {Fitter::Landscape, 2560, 1080, 1080, 5.4f, {0.078125f, 0, 0.84375f, 1}},
    {Fitter::Landscape, 1024, 768, 1440, 7.2f, kWhole}, // 0.75 exactly counts as narrow
    {Fitter::Landscape, 1280, 800, 1200, 6.0f, kWhole},
    {Fitter::Landscape, 1280, 799, 1198, 5.99f, kWhole}, // 1198.5 rounds to even, down
    {Fitter::Landscape, 1000, 1000, 1920, 7.2f, {0, 0.125f, 1, 0.75f}},
    {Fitter::Portrait, 1080, 2340, 2340, 10.8f, {0, 0.0384615f, 1, 0.9230769f}},
    {Fitter::Portrait, 1080, 2160, 2160, 10.8f, kWhole},
    {Fitter::Portrait, 800, 1280, 0, 9.6f, kWhole},
    {Fitter::Portrait, 1080, 1920, 0, 9.6f, kWhole},
    {Fitter::Portrait, 768, 1024, 0, 9.6f, kWhole},
    {Fitter::Portrait, 1920, 1080, 0, 9.6f, {0.2890625f, 0, 0.421875f, 1}},
    {Fitter::Fixed, 1920, 1080, 996, 4.98f, kWhole},
    {Fitter::Fixed, 2160, 1080, 990, 4.95f, kWhole},
    {Fitter::Fixed, 2340, 1080, 990, 4.95f, {0.0076923f, 0, 0.9846154f, 1}},
    {Fitter::Fixed, 1280, 800, 1106, 5.53f, kWhole},
    {Fitter::Fixed, 1024, 768, 1328, 6.64f, kWhole}, // 1327.5 rounds to even
    {Fitter::Fixed, 1000, 1000, 1328, 6.64f, {0, 0.09375f, 1, 0.8125f}},
};

// Returns the new component as the shared base, so one loop can read the three layouts alike.
// Fixed leaves the switch and is built by the last line, which gives the function a return on
// every path.
AdaptativeCamera& addFitter(GameObject& holder, Fitter kind) {
    switch (kind) {
    case Fitter::Landscape:
        return holder.addComponent<game::AdaptativeCameraLandscape>();
    case Fitter::Portrait:
        return holder.addComponent<game::AdaptativeCameraPortrait>();
    case Fitter::Fixed:
        break;
    }
    return holder.addComponent<game::FixedCameraRatio>();
}

class AdaptativeCameraTest : public testing_support::EngineTest {
protected:
    AdaptativeCamera& fitter(Fitter kind) { return addFitter(cameraObject, kind); }
    static void screen(int w, int h) { Engine::renderer().setScreenSize(w, h); }

    // Must stay declared before camera, whose initialiser uses it: members are initialised in
    // order of declaration.
    GameObject& cameraObject = object("Main Camera");
    Camera& camera = cameraObject.addComponent<Camera>();
};

TEST_F(AdaptativeCameraTest, EachScreenGetsTheSizeAndViewportOfItsLayout) {
    for (const FitCase& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << "fitter " << int(c.fitter) << " on " << c.w << " x " << c.h);
        // A new camera and fitter for each row, so no size or viewport is carried over from the
        // row before.
        GameObject& holder = object("Camera");
        Camera& fitted = holder.addComponent<Camera>();
        const AdaptativeCamera& fit = addFitter(holder, c.fitter);
        screen(c.w, c.h);
        frames(1);
        EXPECT_EQ(fit.designHeight(), c.height);
        EXPECT_FLOAT_EQ(fitted.orthographicSize, c.size);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(fitted.viewport[i], c.viewport[i], 1e-6f) << "viewport " << i;
        }
        world().destroy(holder);
        frames(1);
    }
}

TEST_F(AdaptativeCameraTest, ItRefitsOnlyWhenTheScreenSizeChanges) {
    AdaptativeCamera& fit = fitter(Fitter::Landscape);
    screen(1280, 800);
    frames(1);
    fit.targetWidth = 1600;
    // A value no fit would give here; if it survives the next frames, no refit has overwritten it.
    camera.orthographicSize = 1;
    frames(3);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 1) << "no refit without a new size";
    // With the target width now 1600, the height is 1600 * 720 / 1280 = 900 and the size 900 / 200
    // = 4.5.
    screen(1280, 720);
    frames(1);
    EXPECT_EQ(fit.designHeight(), 900) << "the new width shows at the refit";
    EXPECT_FLOAT_EQ(camera.orthographicSize, 4.5f);
}

TEST_F(AdaptativeCameraTest, SetTargetWidthTweensWholeDesignWidths) {
    AdaptativeCamera& fit = fitter(Fitter::Landscape);
    fit.setTargetWidth(1000, 1);
    // About half of the one-second tween, so the width must lie strictly between 1920 and 1000.
    // The 40 frames further down run past its end.
    frames(30);
    EXPECT_GT(fit.targetWidth, 1000);
    EXPECT_LT(fit.targetWidth, 1920);
    frames(40);
    EXPECT_EQ(fit.targetWidth, 1000);
}

TEST_F(AdaptativeCameraTest, TheFixedRatioLogsTheAspectAndItsLeaning) {
    // Taken before the fitter exists, so that lines logged earlier are left out of the match.
    const std::uint64_t from = Log::nextSequence();
    fitter(Fitter::Fixed);
    screen(1920, 1080);
    frames(1);
    // 2340 / 1080 divided by 16 / 9 is 1.21875, and 1920 x 1080 gives 1. These are the two aspects
    // expected in the log.
    screen(2340, 1080);
    frames(1);
    EXPECT_THAT(testing_support::logged(LogLevel::Info, from),
                testing::IsSupersetOf({"1", "Ancho", "1.21875", "Largo"}));
}

TEST_F(AdaptativeCameraTest, AFitterWithoutACameraSaysSoOnceAndFitsNothing) {
    GameObject& bare = object("Bare");
    bare.addComponent<game::AdaptativeCameraLandscape>();
    frames(3);
    EXPECT_EQ(takeErrors().size(), 1u);
}

TEST_F(AdaptativeCameraTest, WidthAndDensityFittersFollowTheScreenEveryFrame) {
    auto& width = object("Width Camera");
    Camera& byWidth = width.addComponent<Camera>();
    width.addComponent<game::ScaleWidthCamera>();
    auto& density = object("Density Camera");
    Camera& byDensity = density.addComponent<Camera>();
    density.addComponent<game::PixelDensityCamera>();
    screen(1280, 720);
    frames(1);
    EXPECT_FLOAT_EQ(byWidth.orthographicSize, 1.8f);
    EXPECT_FLOAT_EQ(byDensity.orthographicSize, 3.6f);
    // The screen size stays the same from here on, so getting 1.8 and 3.6 back proves a fit on an
    // unchanged screen, which the adaptative fitters do not make.
    byWidth.orthographicSize = byDensity.orthographicSize = 1;
    frames(1);
    EXPECT_FLOAT_EQ(byWidth.orthographicSize, 1.8f);
    EXPECT_FLOAT_EQ(byDensity.orthographicSize, 3.6f);
}

} // namespace
