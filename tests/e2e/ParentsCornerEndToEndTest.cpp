// The menu's parents' corner through the automation driver: the purple button opens the
// parental gate, whose question is read off the screen's words and answered with taps on its
// keypad; only then does the settings panel slide in. Wrong keys close the gate, and the
// gate's secret sequence brings out the cat. Screenshots show the gate and the panel.
#include "DrivenApp.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Json = nlohmann::json;

namespace {

constexpr const char* kGate = "Canvas/ParentalGate";
constexpr const char* kSettings = "Canvas/ParentsPanel";
constexpr int kSlide = 40; // frames for a panel to slide in (0.5 s) and settle

// The English words of the numbers, as the app's string table has them.
std::vector<std::string> numberWords() {
    std::ifstream file(std::string(ORV_APP_RESOURCES) + "/Game/multilanguage-strings.json");
    const Json strings = Json::parse(file, nullptr, false);
    for (const Json& group : strings["laguages"][0]["stringsGroups"]) {
        if (group["nameID"] == "numbers") {
            return group["strings"].get<std::vector<std::string>>();
        }
    }
    return {};
}

class ParentsCorner : public testing::Test {
protected:
    ParentsCorner() { app.frames(2); }

    // The button's place: 80 units in from the upper right corner of a 1280 × 720 screen.
    void tapParentsButton() {
        app.tap(1200, 640);
        app.frames(kSlide);
    }
    void tapKey(int key) {
        const Json key_ =
            app.ask("find " + std::string(kGate) + "/Panel/Keypad/Key" + std::to_string(key));
        app.tap(key_["position"][0].get<double>(), key_["position"][1].get<double>());
    }
    // The question as the screen shows it, each word turned back into its number.
    std::vector<int> question() {
        const std::vector<std::string> words = numberWords();
        std::vector<int> numbers;
        for (int i = 0; i < 3; ++i) {
            std::string shown = app.ask("get " + std::string(kGate) + "/Panel/Question/Number" +
                                        std::to_string(i) + " Text text")
                                    .value("value", "");
            if (!shown.empty() && shown.back() == ',') {
                shown.pop_back();
            }
            const auto found = std::find(words.begin(), words.end(), shown);
            EXPECT_NE(found, words.end()) << "'" << shown << "' is a number's word";
            numbers.push_back(static_cast<int>(found - words.begin()));
        }
        return numbers;
    }
    int keySounds() {
        const Json sounds = app.ask("sounds");
        return static_cast<int>(
            std::count_if(sounds["sounds"].begin(), sounds["sounds"].end(),
                          [](const Json& sound) { return sound["clip"] == "gate-key"; }));
    }

    e2e::DrivenApp app{{"--scene", "MainMenu", "--seed", "4"}};
};

TEST_F(ParentsCorner, TheSettingsPanelOpensOnlyOnceTheGateIsAnswered) {
    EXPECT_FALSE(app.activeInHierarchy(kGate));
    tapParentsButton();
    ASSERT_TRUE(app.activeInHierarchy(kGate));
    EXPECT_FALSE(app.activeInHierarchy(kSettings)) << "the button alone opens only the gate";
    EXPECT_NEAR(app.ask("find Canvas/ParentalGate/Panel")["position"][1].get<double>(), 360, 1);
    ASSERT_TRUE(app.screenshot("gate.png").has_value());
    keySounds();

    for (int number : question()) {
        tapKey(number);
    }
    EXPECT_EQ(keySounds(), 3) << "every key sounds, the last one too";
    EXPECT_FALSE(app.activeInHierarchy(kGate));
    ASSERT_TRUE(app.activeInHierarchy(kSettings));
    app.frames(kSlide);
    EXPECT_NEAR(app.ask("find Canvas/ParentsPanel")["position"][1].get<double>(), 360, 1)
        << "resting in the middle";
    ASSERT_TRUE(app.screenshot("settings.png").has_value());

    app.ask("call Canvas/ParentsPanel ModalAnimation hide");
    app.frames(kSlide);
    EXPECT_FALSE(app.activeInHierarchy(kSettings));
    EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

TEST_F(ParentsCorner, ThreeWrongKeysCloseTheGateAndTheSettingsStayShut) {
    tapParentsButton();
    const int wrong = (question()[0] + 1) % 9;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(app.activeInHierarchy(kGate)) << "before wrong key " << i + 1;
        tapKey(wrong);
    }
    EXPECT_FALSE(app.activeInHierarchy(kGate));
    EXPECT_FALSE(app.activeInHierarchy(kSettings));
    EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

TEST_F(ParentsCorner, TheCloseButtonSendsTheGateAway) {
    tapParentsButton();
    const Json close = app.ask("find Canvas/ParentalGate/Panel/CloseButton");
    app.tap(close["position"][0].get<double>(), close["position"][1].get<double>());
    app.frames(kSlide);
    EXPECT_FALSE(app.activeInHierarchy(kGate));
    EXPECT_FALSE(app.activeInHierarchy(kSettings));
}

TEST_F(ParentsCorner, TheSecretSequenceBringsOutTheCat) {
    tapParentsButton();
    for (int key = 1; key <= 7; ++key) {
        EXPECT_FALSE(app.activeInHierarchy("Canvas/SecretCat")) << "before key " << key;
        tapKey(key);
    }
    ASSERT_TRUE(app.activeInHierarchy("Canvas/SecretCat"));
    app.frames(kSlide);
    EXPECT_FALSE(app.activeInHierarchy(kGate));
    EXPECT_FALSE(app.activeInHierarchy(kSettings));
    ASSERT_TRUE(app.screenshot("secret.png").has_value());
    EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

} // namespace
