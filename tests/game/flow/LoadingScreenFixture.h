// A running engine on the fixture scene list ("First", "Second", ...) with a loading screen
// built as a scene would hold it: the overlay first, the background and the panel as its
// first two children, the progress bar and the dancer in the panel, the fade image on the
// background. Times are whole frames at 1/60 s.
#pragma once

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/flow/GameLoadingScreen.h"
#include "support/EngineTest.h"

#include <cmath>
#include <string>

namespace flow_testing {

// The frames a wait of `seconds` takes.
inline int framesFor(double seconds) {
    return static_cast<int>(std::ceil(seconds / testing_support::kFrameTime - 1e-6));
}

// Every test is a run of its own: the scene list read afresh, and no loading screen yet.
inline void resetLoadingScreens() {
    engine::Engine::scenes().loadSceneList();
    game::GameLoadingScreen::myGameLoadingScreen = nullptr;
}

inline engine::GameObject& child(engine::GameObject& parent, std::string name) {
    engine::GameObject& made = engine::Engine::world().createObject(std::move(name));
    made.transform().setParent(&parent.transform(), false);
    return made;
}

inline game::GameLoadingScreen& makeLoadingScreen(std::string name = "GameLoadingScreen") {
    engine::World::LifecycleBatch batch(engine::Engine::world());
    engine::GameObject& root = engine::Engine::world().createObject(std::move(name));
    root.addComponent<engine::ui::Canvas>();
    engine::GameObject& overlay = child(root, "Overlay");
    overlay.setActive(false);
    engine::GameObject& background = child(overlay, "Background");
    auto& backgroundImage = background.addComponent<engine::ui::Image>();
    engine::GameObject& panel = child(overlay, "Panel");
    panel.addComponent<engine::ui::RectTransform>();
    engine::GameObject& bar = child(panel, "Bar");
    bar.addComponent<engine::ui::Image>();
    auto& dancer = child(panel, "Dancer").addComponent<engine::SkeletonGraphic>();
    dancer.skeletonData =
        engine::Engine::resources().load<engine::SkeletonData>("skeletons/dancer/skeleton");

    auto& screen = root.addComponent<game::GameLoadingScreen>();
    screen.LoadingScreen = &overlay;
    screen.progressBar = &bar;
    screen.DancingElf = &dancer;
    screen.Fade = &backgroundImage;
    screen.On = {1, 1, 1, 1};
    screen.Off = {1, 1, 1, 0};
    screen.startTime = 0.5f;
    screen.pauseTime = 0.25f;
    screen.endTime = 0.5f;
    screen.barProgressBounceTime = 0.25f;
    screen.backgroundColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    return screen;
}

inline std::string activeScene() {
    return engine::Engine::scenes().activeScene().name;
}

class LoadingScreenFixture : public testing_support::EngineTest {
protected:
    LoadingScreenFixture() { resetLoadingScreens(); }

    static game::GameLoadingScreen& makeLoadingScreen(std::string name = "GameLoadingScreen") {
        return flow_testing::makeLoadingScreen(std::move(name));
    }
    static engine::GameObject& child(engine::GameObject& parent, std::string name) {
        return flow_testing::child(parent, std::move(name));
    }
    static std::string activeScene() { return flow_testing::activeScene(); }

    // Runs frames until `done` holds, at most `limit` (an asynchronous load is parsed on a
    // worker thread, which takes many of a test's quick frames); the frames run.
    template <class Done> int framesUntil(Done done, int limit = 100000) {
        int ran = 0;
        while (!done() && ran < limit) {
            frames(1);
            ++ran;
        }
        return ran;
    }
};

} // namespace flow_testing
