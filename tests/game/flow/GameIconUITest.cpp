// The menu's minigame icons, tapped through the screen as a child taps them.
#include "game/flow/GameIconUI.h"

#include "engine/input/Input.h"
#include "engine/platform/null/RecordingAdNetwork.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/monetisation/AdmobAds.h"
#include "LoadingScreenFixture.h"
#include "support/Logged.h"

#include <gmock/gmock.h>

using namespace engine;
using game::GameIconUI;
using game::GameLoadingScreen;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// The fraction shows that the height is stored and logged unrounded: fmt prints it as "MenuYPos
// 321.5", and 321.5 is exact in a float.
constexpr float kGridY = 321.5f;

// A menu canvas with its icon grid scrolled to kGridY; icons are 200-pixel squares in a row.
class GameIconUITest : public flow_testing::LoadingScreenFixture {
protected:
    // The member initialisers, m_ads among them, run before this body, so the recording ad network
    // is installed by the time the AdmobAds component is added. The static instance outlives a
    // test, so it is cleared before a new component can find the old one.
    GameIconUITest() {
        Engine::input().setPlatform(PlatformKind::Android);
        GameObject& canvas = object("Canvas");
        canvas.addComponent<ui::Canvas>();
        grid = &child(canvas, "IconsGrid");
        auto& rect = grid->addComponent<ui::RectTransform>();
        // With anchors and pivot at zero, anchoredPosition is the offset of the grid's lower left
        // corner from the canvas's, so icon() can work out screen points by plain addition. The
        // icons inside the grid are set up the same way.
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0);
        rect.anchoredPosition = {0, kGridY};
        rect.sizeDelta = {1280, 200};
        game::AdmobAds::instance = nullptr;
        object("AdmobAds").addComponent<game::AdmobAds>();
    }

    // The screen point at the icon's middle.
    Vec2 icon(const std::string& name) {
        GameObject& o = child(*grid, name);
        auto& rect = o.addComponent<ui::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0);
        rect.anchoredPosition = {static_cast<float>(icons * 250), 0};
        rect.sizeDelta = {200, 200};
        o.addComponent<ui::Image>();
        o.addComponent<GameIconUI>();
        ++icons;
        // The counter has already moved on here. The first icon covers x 0 to 200 and gives 1 *
        // 250 - 150 = 100; the second covers 250 to 450 and gives 350. Half the icon's height on
        // top of kGridY gives y = 421.5.
        return {static_cast<float>(icons * 250 - 150), kGridY + 100};
    }
    // The ads' start (its wrapper's a frame later) shows a banner of its own: the log is read
    // from here on.
    void start() {
        // Call this before the first tap. Without it lines() reads from sequence 0, and the banner
        // shown at the start would be counted as the tap's.
        frames(2);
        m_logFrom = Log::nextSequence();
    }
    // Press and lift go into separate frames at one point, so the UI sees a whole click of finger
    // 0. A tap therefore costs two frames, far fewer than the 30 of the fixture's cover step.
    void tap(Vec2 at) {
        Engine::input().injectTouch(0, TouchPhase::Began, at);
        frames(1);
        Engine::input().injectTouch(0, TouchPhase::Ended, at);
        frames(1);
    }
    std::vector<std::string> lines(LogLevel level) const {
        return testing_support::logged(level, m_logFrom);
    }
    // Runs the transition, if one began, to its end.
    void settle(GameLoadingScreen& screen) {
        // The condition is tested before a frame is run, so this costs no frames when the tap
        // started nothing.
        framesUntil([&] { return !screen.onTransition; });
    }

    GameObject* grid = nullptr;
    int icons = 0;

private:
    Installed<platform::AdsSdk> m_ads{std::make_unique<platform::RecordingAdNetwork>()};
    std::uint64_t m_logFrom = 0;
};

// A null scene and misnamed are separate because a tap can be refused in two ways: quietly, as for
// "icon-First-Game", or with one error, as for "icon-MgFirstGame".
struct NameCase {
    const char* name;
    const char* scene; // none: the tap changes nothing
    bool misnamed;
};

class IconNames : public GameIconUITest, public testing::WithParamInterface<NameCase> {};

TEST_P(IconNames, OpenTheMinigameTheirNameGivesOrNothing) {
    const NameCase& c = GetParam();
    GameLoadingScreen& screen = makeLoadingScreen();
    start();
    tap(icon(c.name));
    const bool opens = c.scene != nullptr;
    // Two frames into a 30-frame cover the transition must still be running, so the flag tells at
    // once whether the tap was accepted, before settle() waits for the scene.
    EXPECT_EQ(screen.onTransition, opens);
    settle(screen);
    EXPECT_EQ(activeScene(), opens ? c.scene : "");

    std::vector<std::string> info = {std::string("Hee-Heeee ") + c.name};
    if (opens) {
        info.push_back(fmt::format("MenuYPos {}", kGridY));
    }
    const std::vector<std::string> said = lines(LogLevel::Info);
    // Other info lines may turn up among these, so only the presence of the expected ones is
    // checked. The banner line is counted on its own below, because showing it twice would also be
    // wrong.
    EXPECT_THAT(said, testing::IsSupersetOf(info));
    EXPECT_EQ(std::count(said.begin(), said.end(), "Show Banner."), opens ? 1 : 0);
    EXPECT_EQ(Engine::prefs().hasKey("MenuYPos"), opens);
    if (opens) {
        EXPECT_FLOAT_EQ(Engine::prefs().getFloat("MenuYPos"), kGridY);
    }
    EXPECT_EQ(lines(LogLevel::Error).size(), c.misnamed ? 1u : 0u);
}

// The cases pin down the name's form: the parts after the first dash are joined, so
// "icon-MgSecond-Game-extra" gives "MgSecondGame" and a fourth part is ignored. "Mg" is matched by
// case. Tests are named by index because GoogleTest does not allow dashes in test names.
INSTANTIATE_TEST_SUITE_P(
    Names, IconNames,
    testing::Values(NameCase{"icon-MgFirst-Game", "MgFirstGame", false},
                    NameCase{"icon-MgSecond-Game-extra", "MgSecondGame", false},
                    NameCase{"icon-First-Game", nullptr, false},
                    NameCase{"icon-mgFirst-Game", nullptr, false},
                    NameCase{"icon-MgFirstGame", nullptr, true}, NameCase{"MgFirst", nullptr, true},
                    NameCase{"icon-M-Game", nullptr, true}, NameCase{"icon--Game", nullptr, true}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::to_string(info.index); });

TEST_F(GameIconUITest, AMisnamedIconLogsItsTapAndThenTheErrorAndNothingElse) {
    makeLoadingScreen();
    start();
    const std::uint64_t from = Log::nextSequence();
    tap(icon("icon-Mg"));
    std::vector<std::string> said;
    // The lines are read across all levels, since lines() returns one level at a time and would
    // lose the order between the info line and the error. Whatever is not an error is labelled
    // info, so a stray line of another level would break the count of two.
    for (const LogLine& line : Log::linesSince(from)) {
        said.push_back(
            fmt::format("{}: {}", line.level == LogLevel::Error ? "error" : "info", line.text));
    }
    ASSERT_EQ(said.size(), 2u) << testing::PrintToString(said);
    EXPECT_EQ(said[0], "info: Hee-Heeee icon-Mg");
    EXPECT_THAT(said[1], testing::StartsWith("error: GameIconUI: icon 'icon-Mg'"));
}

TEST_F(GameIconUITest, TwoIconsTappedWithinOneTransitionStartOnlyTheFirstMinigame) {
    GameLoadingScreen& screen = makeLoadingScreen();
    start();
    const Vec2 first = icon("icon-MgFirst-Game");
    const Vec2 second = icon("icon-MgSecond-Game");
    // The cover takes taps itself; one that lets them through shows the screen's own rule.
    for (ui::Image* image : screen.gameObject().getComponentsInChildren<ui::Image>(true)) {
        // The images sit under an overlay that starts inactive, so the search has to take in
        // inactive children as well.
        image->raycastTarget = false;
    }
    tap(first);
    tap(second);
    EXPECT_THAT(lines(LogLevel::Info), testing::IsSupersetOf({"Hee-Heeee icon-MgFirst-Game",
                                                              "Hee-Heeee icon-MgSecond-Game"}))
        << "both taps are heard";
    settle(screen);
    EXPECT_EQ(activeScene(), "MgFirstGame");
    // Sixty frames are twice the 30-frame cover, so a second request that had been queued rather
    // than dropped would have changed the scene by now.
    frames(60);
    EXPECT_EQ(activeScene(), "MgFirstGame") << "and no second transition follows";
}

TEST_F(GameIconUITest, WithoutALoadingScreenTheTapRemembersTheGridAndStaysInTheMenu) {
    start();
    tap(icon("icon-MgFirst-Game"));
    frames(60);
    EXPECT_EQ(activeScene(), "");
    // The default of -1 cannot be mistaken for the grid's height, so a value that was never stored
    // fails the check.
    EXPECT_FLOAT_EQ(Engine::prefs().getFloat("MenuYPos", -1), kGridY);
    EXPECT_THAT(lines(LogLevel::Info), testing::Contains("Show Banner.")) << "shown all the same";
    EXPECT_TRUE(lines(LogLevel::Error).empty());
}

TEST_F(GameIconUITest, AMenuWithoutTheGridSaysSoAndOpensNothing) {
    GameLoadingScreen& screen = makeLoadingScreen();
    // Renaming the grid makes the lookup by name fail while the icon itself stays where it was and
    // can still be tapped. ElementsAre also demands that the error is logged exactly once.
    grid->setName("Grid");
    start();
    tap(icon("icon-MgFirst-Game"));
    EXPECT_FALSE(screen.onTransition);
    EXPECT_THAT(lines(LogLevel::Error), ElementsAre(testing::HasSubstr("IconsGrid")));
}

} // namespace
