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

} // namespace
