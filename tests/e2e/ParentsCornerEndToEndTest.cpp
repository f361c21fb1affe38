// The menu's parents' corner through the automation driver: the purple button opens the
// parental gate, whose question is read off the screen's words and answered with taps on its
// keypad; only then does the settings panel slide in, with its no-ads button and the privacy
// policy fetched from the local services server. Wrong keys close the gate, and the gate's
// secret sequence brings out the cat. Screenshots show the gate and the panels.
#include "DataDir.h"
#include "DrivenApp.h"
#include "LocalServicesServer.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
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

// The local services server on a free loopback port, and a services file that points the app
// at it, so that nothing the app asks for leaves the machine.
class LocalServices {
public:
    LocalServices() {
        EXPECT_TRUE(m_server.start()) << "no free loopback port";
        std::ofstream(file()) << m_server.servicesOverride();
    }
    std::string file() const { return (m_folder.path() / "local-services.json").string(); }

private:
    tools::LocalServicesServer m_server{{.art = ORV_APP_RESOURCES "/Game/art"}};
    const e2e::DataDir m_folder;
};

class ParentsCorner : public testing::Test {
protected:
    // Ad loads are held: the banner that the first scene shows would lie over the menu's top.
    ParentsCorner() {
        app.ask("ads hold on");
        app.frames(2);
    }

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

    // Opens the settings through the gate, answered right.
    void openSettings() {
        tapParentsButton();
        for (int number : question()) {
            tapKey(number);
        }
        app.frames(kSlide);
    }
    void tapAt(const std::string& path) {
        const Json found = app.ask("find " + path);
        app.tap(found["position"][0].get<double>(), found["position"][1].get<double>());
    }
    // Runs frames, with real time for the app's workers, until `done` or 20 s have passed.
    template <class Done> bool framesUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            app.frames(6);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    LocalServices services;
    e2e::DrivenApp app{{"--scene", "MainMenu", "--seed", "4", "--services", services.file()}};
};

TEST_F(ParentsCorner, TheSettingsPanelOpensOnlyOnceTheGateIsAnswered) {
    EXPECT_FALSE(app.activeInHierarchy(kGate));
    tapParentsButton();
    ASSERT_TRUE(app.activeInHierarchy(kGate));
    EXPECT_FALSE(app.activeInHierarchy(kSettings)) << "the button alone opens only the gate";
    // Resting 50 units below the middle, clear of the strip the banner takes at the top.
    EXPECT_NEAR(app.ask("find Canvas/ParentalGate/Panel")["position"][1].get<double>(), 310, 1);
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

TEST_F(ParentsCorner, EveryKeyTypesTheNumberItShows) {
    for (int key = 0; key < 9; ++key) {
        app.ask("call Canvas/ParentsButton ParentalGuard ask");
        app.frames(kSlide);
        const std::string path = std::string(kGate) + "/Panel/Keypad/Key" + std::to_string(key);
        EXPECT_EQ(app.ask("get " + path + "/Digit Text text")["value"], std::to_string(key));
        tapKey(key);
        EXPECT_EQ(app.ask(std::string("get ") + kGate + " ParentalControl pass")["value"],
                  Json::array({key + 1}))
            << "key " << key;
    }
}

TEST_F(ParentsCorner, TheNoAdsButtonTurnsTheAdsOffForGood) {
    openSettings();
    EXPECT_EQ(app.ask("pref get noads int")["exists"], false);
    tapAt("Canvas/ParentsPanel/Buttons/NoAdsButton");
    EXPECT_EQ(app.ask("pref get noads int")["value"], 1);
    EXPECT_EQ(app.ask("get Canvas/ParentsPanel/Buttons/NoAdsButton Image sprite")["value"],
              "Game/art/no-ads-done");
    EXPECT_EQ(app.errors(), std::vector<std::string>{});
}

TEST_F(ParentsCorner, ThePrivacyPolicyComesFromTheMakersServer) {
    openSettings();
    tapAt("Canvas/ParentsPanel/Buttons/PrivacyButton");
    EXPECT_TRUE(app.activeInHierarchy("Canvas/PrivacyPanel"));
    const auto policy = [&] {
        return app.ask("get Canvas/PrivacyPanel/Policy Text text").value("value", "");
    };
    ASSERT_TRUE(framesUntil([&] { return !policy().empty(); }));
    EXPECT_NE(policy().find("privacy policy (local services)"), std::string::npos) << policy();
    EXPECT_FALSE(app.activeInHierarchy("Canvas/PrivacyPanel/Waiting"));
    app.frames(kSlide);
    ASSERT_TRUE(app.screenshot("privacy.png").has_value());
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
