// The toys beside the menu's icons, poked through the automation driver at their world
// places: a cat bounces from the frame after its touch, Jack's spring holds every world
// button until he is back in his box, the capsule shows its pressed look while held, the
// star bursts when a tap lets go on it, the green box sprinkles while held, and the ball,
// thrown hard, flies and stays on the screen.
#include "DrivenApp.h"

#include <gtest/gtest.h>
#include <string>

using Json = nlohmann::json;

namespace {

constexpr const char* kToys = "Menu Toys/";

class MenuToys : public testing::Test {
protected:
    MenuToys() { app.frames(2); }

    Json find(const std::string& toy) {
        return app.ask("find \"" + std::string(kToys) + toy + "\"");
    }
    Json get(const std::string& toy, const std::string& component, const std::string& field) {
        return app.ask("get \"" + std::string(kToys) + toy + "\" " + component + " " +
                       field)["value"];
    }
    // A finger at the toy's world place.
    void finger(const std::string& action, const std::string& toy) {
        const Json at = find(toy)["position"];
        finger(action, at[0].get<double>(), at[1].get<double>());
    }
    void finger(const std::string& action, double x, double y) {
        app.ask("touchw 0 " + action + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void tap(const std::string& toy) {
        finger("down", toy);
        app.frames(1);
        finger("up", toy);
        app.frames(1);
    }
    // Whether a clip of that name started since the last call.
    bool sounded(const std::string& clip) {
        const Json sounds = app.ask("sounds")["sounds"];
        for (const Json& sound : sounds) {
            if (sound["clip"] == clip) {
                return true;
            }
        }
        return false;
    }
    double scaleOf(const std::string& toy) { return find(toy)["localScale"][0].get<double>(); }

    e2e::DrivenApp app{{"--scene", "MainMenu", "--seed", "5"}};
};

TEST_F(MenuToys, ACatBouncesFromTheFrameAfterItsTouchWithItsSound) {
    const double resting = scaleOf("Ginger Cat");
    sounded("cat-tap");
    finger("down", "Ginger Cat");
    app.frames(1); // the frame that sees the touch
    EXPECT_DOUBLE_EQ(scaleOf("Ginger Cat"), resting);
    EXPECT_TRUE(sounded("cat-tap"));
    app.frames(1);
    EXPECT_GT(scaleOf("Ginger Cat"), resting) << "the bounce shows in the next frame";
    finger("up", "Ginger Cat");
    app.frames(40);
    EXPECT_NEAR(scaleOf("Ginger Cat"), resting, 1e-4);
    EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

TEST_F(MenuToys, JacksSpringHoldsEveryWorldButtonUntilHeIsBack) {
    sounded("boing");
    tap("Jack");
    EXPECT_TRUE(sounded("boing"));
    EXPECT_EQ(get("Jack", "SkeletonAnimation", "trackAnimations"), Json::array({"button"}));
    tap("Heart");
    EXPECT_FALSE(sounded("plop")) << "the heart waits while Jack springs";
    app.frames(70); // his 0.8 s and the 0.2 s after
    EXPECT_EQ(get("Jack", "SkeletonAnimation", "trackAnimations"), Json::array({"idle"}));
    tap("Heart");
    EXPECT_TRUE(sounded("plop"));
    EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

TEST_F(MenuToys, TheCapsuleLooksPressedWhileHeld) {
    finger("down", "Capsule");
    app.frames(1);
    EXPECT_EQ(get("Capsule", "SpriteRenderer", "sprite"), "Game/art/capsule-red");
    finger("up", "Capsule");
    app.frames(1);
    EXPECT_EQ(get("Capsule", "SpriteRenderer", "sprite"), "Game/art/capsule-blue");
}

TEST_F(MenuToys, TheStarBurstsWhenATapLetsGoOnIt) {
    finger("down", "Star");
    app.frames(2);
    EXPECT_EQ(get("Star Sparkles", "ParticleSystem", "particleCount"), 0);
    finger("up", "Star");
    app.frames(2);
    EXPECT_GT(get("Star Sparkles", "ParticleSystem", "particleCount").get<int>(), 0);
    EXPECT_TRUE(sounded("clap"));
}

TEST_F(MenuToys, TheGreenBoxSprinklesWhileHeld) {
    finger("down", "Sprinkler");
    app.frames(10);
    EXPECT_EQ(get("Sprinkler/Sprinkles", "ParticleSystem", "isEmitting"), true);
    finger("up", "Sprinkler");
    app.frames(1);
    EXPECT_EQ(get("Sprinkler/Sprinkles", "ParticleSystem", "isEmitting"), false);
}

TEST_F(MenuToys, TheBallThrownHardFliesAndStaysOnTheScreen) {
    const Json start = find("Ball")["position"];
    finger("down", "Ball");
    app.frames(1);
    // A flick up and to the right, far faster than the fastest throw.
    for (int step = 1; step <= 3; ++step) {
        finger("move", start[0].get<double>() + 1.5 * step, start[1].get<double>() + step);
        app.frames(1);
    }
    finger("up", start[0].get<double>() + 4.5, start[1].get<double>() + 3);
    app.frames(1);
    const Json velocity = get("Ball", "DragGameObject", "finalVelocity");
    EXPECT_GT(velocity[0].get<double>(), 50) << "the finger's own speed";
    for (int second = 0; second < 4; ++second) {
        app.frames(60);
        const Json at = find("Ball")["position"];
        // The view of a 16:9 screen: 9.6 units either side, 5.4 up and down.
        EXPECT_LT(std::abs(at[0].get<double>()), 9.6) << "after " << second + 1 << " s";
        EXPECT_LT(std::abs(at[1].get<double>()), 5.4) << "after " << second + 1 << " s";
    }
    EXPECT_NE(find("Ball")["position"], start) << "it went somewhere";
    ASSERT_TRUE(app.screenshot("menu-toys.png").has_value());
    EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

} // namespace
