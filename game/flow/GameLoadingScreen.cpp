/*
 * Hides a change of scene, or a handler's work, behind an overlay that persists across loads. Each
 * transition is a timed sequence of the same shape: cover, wait startTime, do the work, wait
 * pauseTime, uncover, wait endTime, finish. The three differ only in the work between the waits.
 * They share onTransition, which the public entry points set and finish clears, so one runs at a
 * time and requests made meanwhile are dropped, not queued.
 */
#include "game/flow/GameLoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace game {

using engine::Tweens;
using engine::Vec3;
using engine::waitSeconds;

namespace {

constexpr int kMainMenuIndex = 1;
constexpr double kAsyncLookInterval = 0.5;
constexpr int kDances = 5;

} // namespace

void GameLoadingScreen::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("LoadingScreen", LoadingScreen);
    fields("progressBar", progressBar);
    fields("DancingElf", DancingElf);
    fields("Fade", Fade);
    fields("On", On);
    fields("Off", Off);
    fields("pauseTime", pauseTime);
    fields("endTime", endTime);
    fields("startTime", startTime);
    fields("position", position);
    fields("backgroundColors", backgroundColors);
    fields("barProgressBounceTime", barProgressBounceTime);
}

void GameLoadingScreen::visitLiveState(engine::LiveStateVisitor& live) const {
    Behaviour::visitLiveState(live);
    live("onTransition", onTransition);
}

void GameLoadingScreen::visitOperations(engine::OperationVisitor& ops) {
    ops("doTransitionToMg", [this](const std::string& scene) { doTransitionToMg(scene); });
    ops("doTransitionToMain", [this] { doTransitionToMain(); });
    ops("doSimpleTransition", [this] { doSimpleTransition(); });
    ops("BarProgressAnim", [this](bool on) { BarProgressAnim(on); });
    ops("RandomDance", [this] { RandomDance(); });
    ops("createBackground", [this] { createBackground(); });
}

// Looks two levels down: the overlay is this object's first child, and index counts among the
// overlay's own children, 0 for the background and 1 for the panel. Returns null after logging
// when that layout is absent, so callers must test the result.
engine::GameObject* GameLoadingScreen::overlayChild(int index) const {
    const engine::Transform& self = transform();
    if (self.childCount() == 0 || self.getChild(0)->childCount() <= index) {
        engine::Log::error("GameLoadingScreen '{}' needs its overlay as its first child, with "
                           "the background and the panel as that child's first two children",
                           gameObject().name());
        return nullptr;
    }
    return &self.getChild(0)->getChild(index)->gameObject();
}

void GameLoadingScreen::awake() {
    onTransition = false;
    if (engine::GameObject* panel = overlayChild(1)) {
        myTransform = panel->getComponent<engine::ui::RectTransform>();
    }
    createBackground();
    world().dontDestroyOnLoad(gameObject());
    if (!myGameLoadingScreen) {
        myGameLoadingScreen = this;
    } else {
        world().destroy(gameObject());
    }
    // Starting at Off gives the first cover a known colour to tween from.
    if (Fade) {
        Fade->color = Off;
    }
}

void GameLoadingScreen::createBackground() {
    if (backgroundColors.empty()) {
        engine::Log::error("GameLoadingScreen '{}' has no backgroundColors to make its gradient of",
                           gameObject().name());
        return;
    }
    const int height = static_cast<int>(backgroundColors.size());
    // The texture's rows run from the top; the stops from the bottom.
    std::vector<engine::Color> pixels(backgroundColors.rbegin(), backgroundColors.rend());
    // Three colours make a texture 1 pixel wide and 3 high, one row to a colour; the sprite below
    // takes all of it.
    std::shared_ptr<engine::Texture> texture = engine::Texture::fromPixels(1, height, pixels);
    engine::GameObject* holder = overlayChild(0);
    if (!texture || holder == nullptr) {
        return;
    }
    backgroundImage = holder->getComponent<engine::ui::Image>();
    if (!backgroundImage) {
        engine::Log::error("GameLoadingScreen '{}': its background '{}' has no Image",
                           gameObject().name(), holder->name());
        return;
    }
    backgroundImage->sprite = engine::Sprite::create(
        std::move(texture), engine::Rect{0, 0, 1, static_cast<float>(height)}, {0.5f, 0.5f}, 100);
}

void GameLoadingScreen::RandomDance() {
    // With an exclusive upper end, range(1, 6) gives 1 to 5, matching the names "Dance-1" to
    // "Dance-5".
    const int dance = engine::Engine::random().range(1, kDances + 1);
    if (DancingElf) {
        DancingElf->setAnimation(0, "Dance-" + std::to_string(dance), true);
    }
}

void GameLoadingScreen::BarProgressAnim(bool on) {
    if (!progressBar) {
        return;
    }
    engine::Transform& bar = progressBar->transform();
    if (on) {
        // Growing starts from nothing, whatever scale the bar was left at; shrinking starts from
        // the scale it has.
        bar.setLocalScale(Vec3(0));
        Tweens::scale(bar, Vec3(1), barProgressBounceTime);
    } else {
        Tweens::scale(bar, Vec3(0), barProgressBounceTime);
    }
}

void GameLoadingScreen::tweenFade(engine::Color to, float duration) {
    if (!Fade) {
        return;
    }
    engine::ui::Image& fade = *Fade;
    // The two lambdas hold a plain reference to the image, so it must live as long as the tween
    // runs.
    Tweens::color(
        fade, [&fade] { return fade.color; }, [&fade](engine::Color c) { fade.color = c; }, to,
        duration);
}

void GameLoadingScreen::setOnCompleteFade(EventHandler handler) {
    onCompleteFade = std::move(handler);
}

void GameLoadingScreen::doTransitionToMg(const std::string& scene) {
    if (onTransition) {
        return;
    }
    // Set before the sequence starts, so a second request in the same frame is already dropped.
    // Only finish clears it, which means every path through a sequence has to reach finish, or no
    // later transition could begin.
    onTransition = true;
    startSequence("GlobalTransition", GlobalTransition(scene));
}

void GameLoadingScreen::doTransitionToMain() {
    if (onTransition) {
        return;
    }
    onTransition = true;
    startSequence("LoadingToMain", LoadingToMain());
}

void GameLoadingScreen::doSimpleTransition() {
    if (onTransition) {
        return;
    }
    onTransition = true;
    startSequence("simpleTransition", simpleTransition());
}

// Starts the animations and returns at once; the fade is complete only after startTime. The object
// is activated first so that the tweens and the dance play on something visible. With the default
// times the bar has popped in after 0.3 s, within the 0.5 s of the cover.
void GameLoadingScreen::cover() {
    if (LoadingScreen) {
        LoadingScreen->setActive(true);
    }
    tweenFade(On, startTime);
    BarProgressAnim(true);
    RandomDance();
}

void GameLoadingScreen::uncover() {
    BarProgressAnim(false);
    tweenFade(Off, endTime);
}

void GameLoadingScreen::finish() {
    if (LoadingScreen) {
        LoadingScreen->setActive(false);
    }
    onTransition = false;
}

// The name is taken by value because the sequence runs on after the caller's string may be gone.
engine::Sequence GameLoadingScreen::GlobalTransition(std::string scene) {
    cover();
    // The scene's pictures and sounds decode on workers while the screen covers, so the frame
    // that loads it only makes its objects.
    engine::Engine::scenes().prepareScene(scene);
    co_await waitSeconds(startTime);
    // The sequence goes on after the load because awake has kept this object out of the scene's
    // destruction.
    engine::Engine::scenes().loadScene(scene);
    co_await waitSeconds(pauseTime);
    uncover();
    co_await waitSeconds(endTime);
    finish();
}

engine::Sequence GameLoadingScreen::LoadingToMain() {
    cover();
    co_await waitSeconds(startTime);
    const auto load = engine::Engine::scenes().loadSceneAsync(kMainMenuIndex);
    // A menu that is refused never loads: the cover lifts on the scene the child was in.
    while (!load->isDone() && !load->failed()) {
        // The load is looked at every half second, so one that takes 0.6 s is noticed at 1.0 s,
        // and pauseTime is counted from there.
        co_await waitSeconds(kAsyncLookInterval);
    }
    co_await waitSeconds(pauseTime);
    uncover();
    co_await waitSeconds(endTime);
    finish();
}

engine::Sequence GameLoadingScreen::simpleTransition() {
    cover();
    co_await waitSeconds(startTime);
    // Called while the screen is covered and onTransition is still set, so a transition requested
    // from inside the handler is dropped.
    if (onCompleteFade) {
        onCompleteFade();
    }
    co_await waitSeconds(pauseTime);
    uncover();
    co_await waitSeconds(endTime);
    finish();
}

} // namespace game
