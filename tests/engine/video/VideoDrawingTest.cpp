/*
 * Plays the colours clip through each way of drawing it, behind a camera's sprites, in front of
 * them and in a UI image, and reads single pixels back from the screen. A last test compares whole
 * shots of two plays. The pixel checks rely on the frame count since play() to know which picture
 * is due. Video colours get a wide tolerance because the encoding is lossy, while plain sprites
 * and backgrounds get a narrow one.
 */
#include "../render/RenderTest.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"

#include <cstdint>
#include <vector>

using namespace engine;
using testing_support::ColorNear;
using testing_support::kBlack;
using testing_support::kBlue;
using testing_support::kGreen;
using testing_support::kRed;
using testing_support::kWhite;

namespace {

// tests/fixtures/video/colours.mp4 (VideoPlayerTest.cpp tells how it was made): red, green,
// blue, then white above black, a tenth of a second each, 2:1 like the test's screen.
constexpr int kTolerance = 24;
// A tenth of a second at 60 frames a second.
constexpr int kFramesPerPicture = 6;

// Every pixel of a shot, packed.
std::vector<std::uint32_t> pixelsOf(const Image& image) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgba8 c = image.pixel(x, y);
            pixels.push_back(std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 |
                             std::uint32_t(c.b) << 8 | c.a);
        }
    }
    return pixels;
}

class VideoDrawingTest : public testing_support::RenderTest {
protected:
    // Both automatic playing and sound are off, so the count of frames starts at the test's own
    // play().
    VideoPlayer& player(VideoRenderMode mode) {
        VideoPlayer& p = object("Video").addComponent<VideoPlayer>();
        p.playOnAwake = false;
        p.playAudio = false;
        p.clip = "video/colours";
        p.renderMode = mode;
        return p;
    }
};

TEST_F(VideoDrawingTest, AFarPlaneFillsTheCameraBehindItsSprites) {
    Camera& c = camera(kBlack);
    square(kGreen, {0, 0, 0}, 2); // 20 pixels across, in the middle
    VideoPlayer& p = player(VideoRenderMode::CameraFarPlane);
    p.targetCamera = c;
    p.play();
    frames(1);
    EXPECT_THAT(at(20, 50), ColorNear(kRed, kTolerance));
    EXPECT_THAT(at(100, 50), ColorNear(kGreen, 2));
    // With the frame above this makes 19, inside the fourth picture's span of frames 18 to 23.
    frames(3 * kFramesPerPicture);
    EXPECT_THAT(at(20, 80), ColorNear(kWhite, kTolerance)) << "rows run from the top";
    EXPECT_THAT(at(20, 20), ColorNear(kBlack, kTolerance));
}

TEST_F(VideoDrawingTest, ANearPlaneCoversTheSpritesAndFitsInsideTheView) {
    Camera& c = camera(kBlack);
    // The fitted picture is centred and covers rows 25 to 75, so row 10 below still shows the
    // camera's background.
    c.viewport = {0, 0, 0.5f, 1}; // 100 × 100: a 2:1 picture fits as 100 × 50
    square(kGreen, {0, 0, 0}, 2);
    VideoPlayer& p = player(VideoRenderMode::CameraNearPlane);
    p.targetCamera = c;
    p.play();
    frames(1);
    EXPECT_THAT(at(50, 50), ColorNear(kRed, kTolerance));
    EXPECT_THAT(at(50, 10), ColorNear(kBlack, 2)) << "below the fitted picture";
}

TEST_F(VideoDrawingTest, AUiImageShowsThePictures) {
    camera(kBlack);
    GameObject& canvas = object("Canvas");
    canvas.addComponent<ui::Canvas>();
    GameObject& screen = object("Screen");
    screen.transform().setParent(&canvas.transform(), false);
    auto& rect = screen.addComponent<ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0);
    rect.sizeDelta = Vec2(100, 50);
    VideoPlayer& p = player(VideoRenderMode::UiImage);
    p.targetImage = screen.addComponent<ui::Image>();
    p.play();
    // Twelve frames reach the start of the third picture, blue. The image covers the lower left
    // 100 × 50 pixels, so (50, 25) is its middle and (150, 75) lies outside.
    frames(2 * kFramesPerPicture);
    EXPECT_THAT(at(50, 25), ColorNear(kBlue, kTolerance));
    EXPECT_THAT(at(150, 75), ColorNear(kBlack, 2));
}

TEST_F(VideoDrawingTest, TwoPlaysShowTheSamePicturesInTheSameFrames) {
    Camera& c = camera(kBlack);
    // This test leaves targetCamera unset and marks the camera as the main one instead.
    c.gameObject().setTag(std::string(Camera::kMainCameraTag));
    VideoPlayer& p = player(VideoRenderMode::CameraFarPlane);
    const auto play = [&] {
        std::vector<std::vector<std::uint32_t>> shots;
        p.play();
        for (int frame = 0; frame < 4 * kFramesPerPicture; ++frame) {
            frames(1);
            shots.push_back(pixelsOf(shot()));
        }
        // Without the stop, the second run would not begin from an unprepared player as the first
        // one did.
        p.stop();
        return shots;
    };
    const auto first = play();
    const auto second = play();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t frame = 0; frame < first.size(); ++frame) {
        // Comparing inside EXPECT_TRUE keeps pixel values out of the failure message, which names
        // the frame.
        EXPECT_TRUE(first[frame] == second[frame]) << "frame " << frame;
    }
    // Two runs of an unchanging screen would also agree, so the first and last shots have to
    // differ.
    EXPECT_TRUE(first.front() != first.back());
}

} // namespace
