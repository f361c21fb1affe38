/*
 * Checks that a camera's viewport is cut to 16:9 and that the bars left over come out black. The
 * first two tests compare viewport numbers after a change of screen size or without one; the last
 * reads rendered pixels, which is why the fixture is the one for rendering.
 */
#include "game/camera/CameraResolution.h"

#include "engine/render/RenderTest.h"

#include <array>

using namespace engine;
using testing_support::ColorNear;
using testing_support::kBlack;
using testing_support::kBlue;
using testing_support::kRed;

namespace {

struct ResolutionCase {
    int w, h;
    std::array<float, 4> viewport;
};

const ResolutionCase kCases[] = {
    {1920, 1080, {0, 0, 1, 1}},
    {1280, 800, {0, 0.05f, 1, 0.9f}},    // letterbox
    {2560, 1080, {0.125f, 0, 0.75f, 1}}, // pillarbox
    {1024, 768, {0, 0.125f, 1, 0.75f}},
};

class CameraResolutionTest : public testing_support::RenderTest {};

TEST_F(CameraResolutionTest, TheViewportKeepsExactlySixteenByNine) {
    Camera& fitted = camera(kBlue);
    fitted.gameObject().addComponent<game::CameraResolution>();
    // One component goes through the sizes in turn, so a fit may not depend on the viewport left
    // by the one before.
    for (const ResolutionCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        Engine::renderer().setScreenSize(c.w, c.h);
        frames(1);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(fitted.viewport[i], c.viewport[i], 1e-6f) << "viewport " << i;
        }
    }
}

TEST_F(CameraResolutionTest, ItRefitsOnlyWhenTheScreenSizeChanges) {
    Camera& fitted = camera(kBlue);
    fitted.gameObject().addComponent<game::CameraResolution>();
    frames(1);
    fitted.viewport = {0, 0, 0.5f, 0.5f};
    frames(2);
    EXPECT_FLOAT_EQ(fitted.viewport[2], 0.5f);
}

TEST_F(CameraResolutionTest, TheBarsArePaintedBlackOverWhatCamerasBelowDrew) {
    // The screen is 2:1, so 16:9 leaves a bar of 11 pixels at each side.
    camera(kRed, -1);
    Camera& fitted = camera(kBlue, 0);
    fitted.gameObject().addComponent<game::CameraResolution>();
    frames(1);
    EXPECT_THAT(at(4, 50), ColorNear(kBlack, 0));
    EXPECT_THAT(at(kWidth - 4, 50), ColorNear(kBlack, 0));
    EXPECT_THAT(at(kWidth / 2, 50), ColorNear(kBlue, 0));
}

} // namespace
