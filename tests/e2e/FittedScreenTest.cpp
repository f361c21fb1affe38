// The capsule machine on the shapes of screen children hold: each screenshot shows the layout
// fitted by the landscape fitter, with black bars where the screen is wider or taller than it
// allows, and the playroom's fixed points where the fit puts them.
#include "AppProcess.h"
#include "ColourNear.h"
#include "DataDir.h"
#include "engine/render/Image.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Screen {
    const char* name;
    int width, height;
    // The fitted picture in pixels from the lower-left corner, and its half height in units.
    int x, y, w, h;
    float size;
};

const Screen kScreens[] = {
    {"FourByThree", 1024, 768, 0, 0, 1024, 768, 7.2f},
    {"SixteenByNine", 1920, 1080, 0, 0, 1920, 1080, 5.4f},
    {"TwoByOne", 2160, 1080, 0, 0, 2160, 1080, 5.4f},
    {"TwentyOneByNine", 2560, 1080, 200, 0, 2160, 1080, 5.4f},
    {"Portrait", 1080, 2340, 0, 765, 1080, 810, 7.2f},
};

struct Probe {
    const char* what;
    float worldX, worldY;
    engine::Rgba8 colour;
};

// Points of the backdrop whose colours its drawing fixes.
constexpr Probe kProbes[] = {
    {"the window's glass", 4.6f, 3.5f, {169, 220, 255, 255}},
    {"the shelf's drawer", 4.4f, -4.1f, {201, 143, 85, 255}},
};

using e2e::colourNear;

std::string describe(engine::Rgba8 c) {
    return "rgb(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// A pixel of the shot, from the lower-left corner.
engine::Rgba8 at(const engine::Image& shot, float x, float y) {
    return shot.pixel(int(x), shot.height() - 1 - int(y));
}

// The playroom's fixed points where the fit puts them, black bars where the screen has them,
// and the playroom just inside the picture's edges.
void expectFitted(const engine::Image& shot, const Screen& s) {
    ASSERT_EQ(shot.width(), s.width);
    ASSERT_EQ(shot.height(), s.height);
    const float perUnit = float(s.h) / (2 * s.size);
    for (const Probe& p : kProbes) {
        const float x = float(s.x) + float(s.w) / 2 + p.worldX * perUnit;
        const float y = float(s.y) + float(s.h) / 2 + p.worldY * perUnit;
        const engine::Rgba8 seen = at(shot, x, y);
        EXPECT_TRUE(colourNear(seen, p.colour, 10)) << p.what << " is " << describe(seen);
    }
    const engine::Rgba8 black{0, 0, 0, 255};
    if (s.x > 0) {
        EXPECT_TRUE(colourNear(at(shot, float(s.x) / 2, float(s.height) / 2), black, 0)) << "left";
        EXPECT_TRUE(
            colourNear(at(shot, float(s.width) - float(s.x) / 2, float(s.height) / 2), black, 0))
            << "right bar";
    }
    if (s.y > 0) {
        EXPECT_TRUE(colourNear(at(shot, float(s.width) / 2, float(s.y) / 2), black, 0)) << "bottom";
        EXPECT_TRUE(
            colourNear(at(shot, float(s.width) / 2, float(s.height) - float(s.y) / 2), black, 0))
            << "top bar";
    }
    EXPECT_FALSE(colourNear(at(shot, float(s.x) + 2, float(s.y) + 2), black, 30)) << "lower-left";
    EXPECT_FALSE(colourNear(at(shot, float(s.x + s.w) - 3, float(s.y + s.h) - 3), black, 30))
        << "upper-right";
}

class FittedScreen : public testing::TestWithParam<Screen> {};

TEST_P(FittedScreen, TheMachineSitsInTheFittedPictureWithBlackBarsAround) {
    const Screen& s = GetParam();
    const e2e::DataDir data;
    const auto file = data.path() / "fitted.png";
    const std::string command = std::string(ORV_APP) + " --headless --scene MgRirovidoLandscape" +
                                " --frames 5 --screenshot 5:" + file.string() + " --size " +
                                std::to_string(s.width) + "x" + std::to_string(s.height) +
                                " --data-dir " + data.path().string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto shot = engine::Image::loadPng(file);
    ASSERT_TRUE(shot.has_value());
    expectFitted(*shot, s);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FittedScreen, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

// A portrait minigame on a tall phone: the portrait fitter letterboxes the 9:16 layout, and the
// home button sits at its place in the top-left corner of the fitted picture, 134 and 340
// pixels in, 1.3671 times its size.
TEST(FittedPortrait, TheHomeButtonSitsInTheFittedPicturesTopLeftCorner) {
    const e2e::DataDir data;
    const auto file = data.path() / "portrait.png";
    const std::string command = std::string(ORV_APP) + " --headless --resources " +
                                ORV_PORTRAIT_RESOURCES + " --scene ToysPortrait --frames 3" +
                                " --screenshot 3:" + file.string() + " --size 1080x2340" +
                                " --data-dir " + data.path().string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto shot = engine::Image::loadPng(file);
    ASSERT_TRUE(shot.has_value());
    // The picture is 1080 x 2160 between bars of 90 pixels; the image reads from the top.
    const engine::Rgba8 black{0, 0, 0, 255};
    const engine::Rgba8 room{255, 232, 163, 255};
    const engine::Rgba8 green{64, 192, 87, 255};
    EXPECT_TRUE(colourNear(shot->pixel(540, 45), black, 0)) << describe(shot->pixel(540, 45));
    EXPECT_TRUE(colourNear(shot->pixel(540, 2295), black, 0));
    EXPECT_TRUE(colourNear(shot->pixel(540, 1170), room, 2));
    const int top = 90 + 340;
    EXPECT_TRUE(colourNear(shot->pixel(134, top), green, 2)) << describe(shot->pixel(134, top));
    EXPECT_TRUE(colourNear(shot->pixel(134 + 60, top), green, 2)) << "scaled past its 50";
    EXPECT_TRUE(colourNear(shot->pixel(134 + 75, top), room, 2)) << "but not past 68";
}

// The screen turned and dragged to other shapes (headless: the automation driver always draws
// offscreen): each time the fitter refits the camera in the next frames, bars and all, and the
// whole new surface is drawn.
TEST(ResizedScreen, TheMachineRefitsToEachNewShape) {
    const e2e::DataDir data;
    e2e::AppProcess app({ORV_APP, "--headless", "--automation", "--scene", "MgRirovidoLandscape",
                         "--size", "1280x720", "--data-dir", data.path().string()});
    for (const Screen& s : {kScreens[3], kScreens[0], kScreens[4]}) {
        SCOPED_TRACE(s.name);
        const auto file = data.path() / (std::string(s.name) + ".png");
        app.ask("resize " + std::to_string(s.width) + " " + std::to_string(s.height));
        app.ask("frames 3");
        app.ask("screenshot " + file.string());
        const auto shot = engine::Image::loadPng(file);
        ASSERT_TRUE(shot.has_value());
        expectFitted(*shot, s);
    }
    app.ask("quit");
    EXPECT_EQ(app.finish(), 0);
}

} // namespace
