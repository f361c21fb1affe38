/*
 * Covers the camera from its arithmetic to its drawing. One table of conversions is run both ways,
 * from world to screen and back; further tests check the pixel rectangle, which camera counts as
 * the main one, and the callback raised before each camera draws. The drawing tests rely on depth
 * to order the cameras, not on the order in which they were made.
 */
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "RenderTest.h"

#include <string>

using namespace engine;
using testing_support::kBlue;
using testing_support::kRed;

namespace {

// One pair of matching points and the camera that links them. The viewport is x, y, width and
// height as fractions of the screen from its bottom left. The z of the screen point is the
// distance in front of the camera: world z 1 seen from z -5 gives 6.
struct Conversion {
    std::string name;
    int screenWidth, screenHeight;
    std::array<float, 4> viewport;
    float orthographicSize;
    Vec3 cameraPosition;
    float cameraTurn; // degrees about z
    Vec3 world;
    Vec3 screen;
};

// GoogleTest prints a parameter through this operator when a test fails, so the message shows the
// case's name and not its raw bytes.
std::ostream& operator<<(std::ostream& out, const Conversion& c) {
    return out << c.name;
}

class CameraConversionTest : public testing_support::EngineTest,
                             public testing::WithParamInterface<Conversion> {
protected:
    // Builds the camera the current row describes, with the screen size set on the shared
    // renderer. It makes a new object on every call, so a test calls it once.
    Camera& camera() {
        const Conversion& c = GetParam();
        Engine::renderer().setScreenSize(c.screenWidth, c.screenHeight);
        GameObject& o = object("camera");
        o.transform().setPosition(c.cameraPosition);
        o.transform().setEulerAngles({0, 0, c.cameraTurn});
        Camera& camera = o.addComponent<Camera>();
        camera.viewport = c.viewport;
        camera.orthographicSize = c.orthographicSize;
        return camera;
    }
};

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The scale is the viewport's pixel height over twice the orthographic size. In
// "MovedAndZoomedCamera" that is 600 / 5 = 120 pixels a unit, and one unit right of the camera
// lands at 400 + 120 = 520. In "UpperLeftQuarterViewport" it is 360 / 10 = 36, counted from the
// viewport's own centre (320, 540), so (-1, 0.5) lands at (284, 558).
TEST_P(CameraConversionTest, WorldToScreen) {
    expectNear(camera().worldToScreenPoint(GetParam().world), GetParam().screen);
}

// The same rows read backwards. The screen point's z is needed to find the depth again: 10 in
// front of a camera at z -10 is world z 0.
TEST_P(CameraConversionTest, ScreenToWorld) {
    expectNear(camera().screenToWorldPoint(GetParam().screen), GetParam().world);
}

// 72 pixels a unit on a 720-pixel-high screen with the default size of 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversionTest,
    testing::Values(
        Conversion{"CentreOfAWideScreen",
                   1280,
                   720,
                   {0, 0, 1, 1},
                   5,
                   {0, 0, -10},
                   0,
                   {0, 0, 0},
                   {640, 360, 10}},
        Conversion{"OffCentreOfAWideScreen",
                   1280,
                   720,
                   {0, 0, 1, 1},
                   5,
                   {0, 0, -10},
                   0,
                   {2, -1, 0},
                   {784, 288, 10}},
        Conversion{
            "Portrait", 720, 1280, {0, 0, 1, 1}, 5, {0, 0, -10}, 0, {1, 2, 0}, {488, 896, 10}},
        Conversion{"RightHalfViewport",
                   1280,
                   720,
                   {0.5f, 0, 0.5f, 1},
                   5,
                   {0, 0, -10},
                   0,
                   {1, 1, 0},
                   {1032, 432, 10}},
        Conversion{"UpperLeftQuarterViewport",
                   1280,
                   720,
                   {0, 0.5f, 0.5f, 0.5f},
                   5,
                   {0, 0, -10},
                   0,
                   {-1, 0.5f, 0},
                   {284, 558, 10}},
        Conversion{"MovedAndZoomedCamera",
                   800,
                   600,
                   {0, 0, 1, 1},
                   2.5f,
                   {3, 2, -5},
                   0,
                   {4, 2, 1},
                   {520, 300, 6}},
        Conversion{
            "TurnedCamera", 1280, 720, {0, 0, 1, 1}, 5, {0, 0, -10}, 90, {1, 0, 0}, {640, 288, 10}},
        Conversion{"SquareScreen",
                   600,
                   600,
                   {0, 0, 1, 1},
                   1,
                   {0, 0, -10},
                   0,
                   {0.5f, -0.5f, 0},
                   {450, 150, 10}}),
    [](const testing::TestParamInfo<Conversion>& info) { return info.param.name; });

class CameraTest : public testing_support::EngineTest {
protected:
    // The default tag keeps a camera out of the search for the main one unless a test asks for it.
    Camera& camera(std::string name, std::string tag = "Untagged") {
        GameObject& o = object(std::move(name));
        o.setTag(std::move(tag));
        return o.addComponent<Camera>();
    }
};

TEST_F(CameraTest, PixelRectAndAspectFollowTheScreen) {
    Engine::renderer().setScreenSize(1000, 500);
    Camera& c = camera("camera");
    c.viewport = {0.1f, 0.2f, 0.5f, 0.6f};
    // 0.1 and 0.5 of the 1000 pixels across give 100 and 500; 0.2 and 0.6 of the 500 down give 100
    // and 300. After the screen is widened to 2000 only x and width double, without the viewport
    // being set again.
    EXPECT_EQ(c.pixelRect(), (Rect{100, 100, 500, 300}));
    EXPECT_NEAR(c.aspect(), 5.0f / 3.0f, 1e-6f);
    Engine::renderer().setScreenSize(2000, 500);
    EXPECT_EQ(c.pixelRect(), (Rect{200, 100, 1000, 300}));
    EXPECT_EQ(Screen::width(), 2000);
    EXPECT_EQ(Screen::height(), 500);
}

TEST_F(CameraTest, AViewportReachingOffTheScreenIsCutToIt) {
    Engine::renderer().setScreenSize(100, 100);
    Camera& c = camera("camera");
    // Across, the viewport runs from 0.5 to 1.5 and is cut at 1, leaving 50 pixels. Upwards it
    // runs from -0.5 to 0.5 and is cut at 0, leaving the lower 50.
    c.viewport = {0.5f, -0.5f, 1, 1};
    EXPECT_EQ(c.pixelRect(), (Rect{50, 0, 50, 50}));
}

// The untagged camera is made first and still never chosen. A camera drops out both when its
// component is disabled and when its object is inactive, and the next tagged one takes over until
// none is left and the result is null.
TEST_F(CameraTest, MainIsTheFirstLiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    camera("other");
    Camera& first = camera("Main Camera", "MainCamera");
    Camera& second = camera("Second", "MainCamera");
    EXPECT_EQ(Camera::main(), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

class CameraDrawingTest : public testing_support::RenderTest {};

TEST_F(CameraDrawingTest, PreCullIsRaisedForEachCameraInDepthOrder) {
    // Made in the opposite order to their depths, so a list in order of creation would fail.
    Camera& late = camera(kRed, 2);
    Camera& early = camera(kBlue, -1);
    std::vector<Camera*> seen;
    const auto id = Camera::onPreCull().add([&](Camera& c) { seen.push_back(&c); });
    frames(1);
    EXPECT_EQ(seen, (std::vector<Camera*>{&early, &late}));
    // The handler writes to the local `seen`, so it must be gone from the shared callback list
    // before this test returns.
    Camera::onPreCull().remove(id);
}

TEST_F(CameraDrawingTest, APreCullHandlerMayDisableALaterCamera) {
    Camera& first = camera(kRed, 0);
    Camera& second = camera(kBlue, 1);
    Camera::onPreCull().add([&](Camera& c) {
        if (&c == &first) {
            second.setEnabled(false);
        }
    });
    // Had the second camera, at the greater depth, still been drawn, its blue would lie over the
    // red. The tolerance of 0 asks for exactly the first camera's colour.
    EXPECT_THAT(at(10, 10), testing_support::ColorNear(kRed, 0));
}

} // namespace
