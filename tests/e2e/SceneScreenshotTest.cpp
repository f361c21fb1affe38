// The app drawing the Gallery scene, headless and in a real window under a virtual X server,
// checked on its screenshot at points whose colours the scene fixes: the main camera's
// background, the corner camera's white, a blue capsule's top and the canvas's green button.
#include "ColourNear.h"
#include "DataDir.h"
#include "engine/render/Image.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

struct Probe {
    const char* what;
    int x, y;
    engine::Rgba8 colour;
};

constexpr Probe kProbes[] = {
    {"the main camera's background", 640, 700, {255, 232, 163, 255}},
    {"the corner camera's background", 1240, 40, {255, 255, 255, 255}},
    {"the blue capsule's top", 205, 262, {61, 142, 240, 255}},
    {"the canvas's button", 560, 610, {81, 207, 102, 255}},
};

struct Host {
    const char* name;
    const char* launcher;
    const char* mode;
};

class SceneScreenshot : public testing::TestWithParam<Host> {};

TEST_P(SceneScreenshot, TheGalleryShowsItsColoursAtKnownPoints) {
    const e2e::DataDir data;
    const auto shot = data.path() / "gallery.png";
    const std::string command = std::string(GetParam().launcher) + " " ORV_APP " " +
                                GetParam().mode + " --scene Gallery --frames 5 " +
                                "--screenshot 5:" + shot.string() + " --data-dir " +
                                data.path().string() + " --size 1280x720";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto image = engine::Image::loadPng(shot);
    ASSERT_TRUE(image.has_value());
    for (const Probe& probe : kProbes) {
        const engine::Rgba8 seen = image->pixel(probe.x, probe.y);
        EXPECT_TRUE(e2e::colourNear(seen, probe.colour, 12))
            << probe.what << " at (" << probe.x << ", " << probe.y << ") is rgb(" << int(seen.r)
            << ", " << int(seen.g) << ", " << int(seen.b) << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, SceneScreenshot,
                         testing::Values(Host{"Headless", "", "--headless"},
                                         Host{"WindowUnderXvfb", "xvfb-run -a", ""}),
                         [](const testing::TestParamInfo<Host>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
