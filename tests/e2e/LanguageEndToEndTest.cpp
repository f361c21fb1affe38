// The app started on a Spanish device: the menu speaks Spanish, and the settings' language
// button switches every text and the voice to English and back, the choice kept for the next
// start.
#include "AppProcess.h"
#include "DataDir.h"
#include "LoggedErrors.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Json = nlohmann::json;

namespace {

constexpr const char* kButton = "Canvas/ParentsPanel/Buttons/LanguageButton";
constexpr const char* kFade = "LanguageFade FadeLocalTransition";

class Menu {
public:
    Menu(const e2e::DataDir& data, const char* language)
        : m_app({ORV_APP, "--headless", "--automation", "--scene", "MainMenu", "--language",
                 language, "--data-dir", data.path().string()}) {
        ask("frames 5");
        // Its texts take the language when the panel first shows, behind the parental gate.
        ask("call Canvas/ParentsButton ParentalGuard ask");
        const Json question = ask("get Canvas/ParentalGate ParentalControl passBlockPanel");
        for (int i = 0; i < 3; ++i) {
            ask("call Canvas/ParentalGate ParentalControl pressKeyUnlockPanel " +
                std::to_string(question["value"][i].get<int>()));
        }
        ask("frames 60");
    }
    Json ask(const std::string& line) { return Json::parse(m_app.ask(line), nullptr, false); }
    std::string label() { return text(ask(std::string("get ") + kButton + "/Label Text text")); }
    // The voice the last press spoke, by its resource path.
    std::string voice() {
        const Json heard = ask("sounds");
        return heard.contains("sounds") && !heard["sounds"].empty()
                   ? heard["sounds"].back().value("resource", "")
                   : "none";
    }
    void pressButton() {
        ask(std::string("call ") + kButton + " LanguageButton nextLanguage");
        ask(std::string("call ") + kButton + " LocalisedVoice speak");
        ask("frames 2");
    }
    // A finger's tap on the button, as a grown-up's is: down and up on its middle.
    void tapButton() {
        const Json button = ask(std::string("find ") + kButton);
        const std::string at = std::to_string(button["position"][0].get<double>()) + " " +
                               std::to_string(button["position"][1].get<double>());
        ask("touch 0 down " + at);
        ask("frames 1");
        ask("touch 0 up " + at);
        ask("frames 1");
    }
    Json fade(const char* value) { return ask(std::string("get ") + kFade + " " + value)["value"]; }
    std::vector<std::string> errors() { return e2e::loggedErrors(m_app); }
    int quit() {
        ask("quit");
        return m_app.finish();
    }

private:
    static std::string text(const Json& answer) {
        return answer.contains("value") && answer["value"].is_string() ? answer["value"] : "none";
    }

    e2e::AppProcess m_app;
};

TEST(LanguageEndToEnd, ASpanishDeviceGetsSpanishAndTheButtonSwitchesAndIsRemembered) {
    const e2e::DataDir data;
    {
        Menu menu(data, "es");
        EXPECT_EQ(menu.label(), "Español");
        menu.pressButton();
        EXPECT_EQ(menu.label(), "English");
        EXPECT_EQ(menu.voice(), "Game/MultilangSounds/ENG/language");
        menu.pressButton();
        EXPECT_EQ(menu.label(), "Español");
        EXPECT_EQ(menu.voice(), "Game/MultilangSounds/SPA/language");
        menu.pressButton();
        EXPECT_EQ(menu.errors(), std::vector<std::string>{});
        EXPECT_EQ(menu.quit(), 0);
    }
    // The stored choice wins over the device's language at the next start.
    Menu again(data, "es");
    EXPECT_EQ(again.label(), "English");
    EXPECT_EQ(again.quit(), 0);
}

// The button's tap changes the words under a white flash: none changes before the screen is
// fully covered, and the flash lifts by itself on the new language.
TEST(LanguageEndToEnd, TheButtonChangesEveryWordWhileAFlashCoversTheScreen) {
    const e2e::DataDir data;
    Menu menu(data, "en");
    ASSERT_EQ(menu.label(), "English");
    EXPECT_EQ(menu.fade("isFadeComplete"), true);
    menu.tapButton();
    menu.tapButton(); // during the flash: nothing more
    EXPECT_EQ(menu.fade("isActive"), true);
    double lastAlpha = menu.fade("alpha").get<double>();
    EXPECT_LT(lastAlpha, 1.0);
    EXPECT_EQ(menu.label(), "English") << "the words wait for the cover";
    int frames = 0;
    for (; menu.label() == "English" && frames < 60; ++frames) {
        lastAlpha = menu.fade("alpha").get<double>();
        menu.ask("frames 1");
    }
    EXPECT_EQ(menu.label(), "Español");
    EXPECT_DOUBLE_EQ(lastAlpha, 1.0) << "the words changed under a full cover";
    EXPECT_EQ(menu.voice(), "Game/MultilangSounds/SPA/language");
    for (frames = 0; menu.fade("isActive") == true && frames < 60; ++frames) {
        menu.ask("frames 1");
    }
    EXPECT_EQ(menu.fade("isFadeComplete"), true);
    EXPECT_EQ(menu.fade("alpha"), 0.0);
    EXPECT_EQ(menu.ask("find LanguageFade")["active"], false);
    EXPECT_EQ(menu.label(), "Español") << "one change for the two taps";
    EXPECT_EQ(menu.errors(), std::vector<std::string>{});
    EXPECT_EQ(menu.quit(), 0);
}

} // namespace
