/*
 * One long sequence, play(), drives everything: it runs the other sequences one at a time, each
 * injecting touches and then waiting until the game's own state shows the effect. Each step names
 * its phase through enterPhase(), which restarts a clock that update() checks to stop a run that
 * hangs. takeMachine() has to succeed before playGame(), which uses the controller's fields
 * untested. Screenshots are queued by the sequences and written later by takeScreenshots(). Both
 * success and failure end with m_finished set.
 */
#include "game/minigame/MachineAutoplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/host/FrameStats.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameIconUI.h"
#include "game/flow/GameLoadingScreen.h"
#include "game/minigame/GameControllerMgRirovido.h"
#include "game/minigame/Gashapon.h"

#include <fmt/format.h>
#include <optional>

namespace game {

using engine::Engine;
using engine::GameObject;
using engine::TouchPhase;
using engine::Vec2;
using engine::waitSeconds;
using engine::waitUntil;

namespace {

// A phase that has not moved on in this much game time means the game is stuck.
constexpr double kPatienceSeconds = 60;
// Taps and drags use the first finger, the one the machine listens to.
constexpr int kFinger = 0;
// Counted in frames, not seconds, so a drag gives the game the same number of moves at any frame
// rate.
constexpr int kDragFrames = 20;

Vec2 at(const engine::Transform& transform) {
    return Vec2(transform.position());
}

// Where a finger lands on an object: the middle of its touch area.
Vec2 centreOf(const GameObject& object) {
    const auto* collider = object.getComponent<engine::Collider2D>();
    // The offset is in the object's own space, so transformPoint() carries it along with position,
    // rotation and scale. Without a collider the object's origin is used.
    const Vec2 offset = collider != nullptr ? collider->offset : Vec2(0, 0);
    return Vec2(object.transform().transformPoint({offset.x, offset.y, 0}));
}

bool isShown(const engine::Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

bool colliderOn(const GameObject& object) {
    const auto* collider = object.getComponent<engine::Collider2D>();
    return collider != nullptr && collider->isActiveAndEnabled();
}

bool inTransition() {
    // With no loading screen present, nothing is in transition.
    const auto& screen = GameLoadingScreen::myGameLoadingScreen;
    return screen && screen->onTransition;
}

// The middle of the menu's first minigame icon, in screen pixels, while a finger there would
// tap it (nothing covers it); none otherwise.
std::optional<Vec2> minigameIconToTap() {
    const engine::ui::RectTransform* icon = nullptr;
    Engine::world().forEachObject([&icon](GameObject& object) {
        // The walk visits every object, so the null test is what keeps the first match. A matching
        // object without a RectTransform leaves icon null and the search goes on.
        if (icon == nullptr && object.activeInHierarchy() &&
            object.getComponent<GameIconUI>() != nullptr &&
            GameIconUI::sceneOf(object.name()).scene) {
            icon = object.getComponent<engine::ui::RectTransform>();
        }
    });
    if (icon == nullptr || inTransition()) {
        return std::nullopt;
    }
    const auto corners = icon->worldCorners();
    // Corners 0 and 2 are opposite, so their average is the centre: (100, 200) and (300, 400) give
    // (200, 300).
    const Vec2 middle = (Vec2(corners[0]) + Vec2(corners[2])) * 0.5f;
    const auto hits = Engine::ui().events().raycastAll(middle);
    // The front hit has to be the icon's own object; anything else in front makes the icon count
    // as covered.
    if (hits.empty() || hits.front().gameObject.get() != &icon->gameObject()) {
        return std::nullopt;
    }
    return middle;
}

bool inMenu() {
    return Engine::scenes().activeScene().index == 1 && minigameIconToTap().has_value();
}

} // namespace

MachineAutoplay& MachineAutoplay::create(const Settings& settings) {
    GameObject& object = Engine::world().createObject("[MachineAutoplay]");
    Engine::world().dontDestroyOnLoad(object);
    auto& autoplay = object.addComponent<MachineAutoplay>();
    autoplay.m_settings = settings;
    // The same seed gives the same order of figures, wrong drops, drag curves and pauses.
    autoplay.m_random = engine::Random(settings.seed ^ 0x5eedc47u);
    if (!settings.screenshotDir.empty()) {
        // An existing directory is fine; one that can't be created throws here, before any game is
        // played.
        std::filesystem::create_directories(settings.screenshotDir);
    }
    return autoplay;
}

GameControllerMgRirovido* MachineAutoplay::findController() {
    GameControllerMgRirovido* found = nullptr;
    Engine::world().forEachObject([&found](GameObject& object) {
        if (found == nullptr) {
            found = object.getComponent<GameControllerMgRirovido>();
        }
    });
    return found;
}

void MachineAutoplay::start() {
    // Decided once, before anything is tapped, because the trip itself later brings a controller
    // into the world.
    m_wholeTrip = findController() == nullptr;
    // This sets the phase clock to now; left at zero, it would count the time since the engine
    // started against the first phase.
    enterPhase("starting");
    startSequence("play", play());
}

bool MachineAutoplay::takeMachine() {
    m_controller = engine::Ref<GameControllerMgRirovido>(findController());
    // playGame() dereferences these without testing them, so a missing one ends the run here.
    if (!m_controller || !m_controller->gashapon || !m_controller->gashapon->cat ||
        !m_controller->circleBtn || !m_controller->exitBtnMachine || !m_controller->holesParent) {
        fail("Autoplay: the scene has no whole capsule machine to play");
        return false;
    }
    return true;
}

void MachineAutoplay::fail(const std::string& why) {
    engine::Log::error("{}", why);
    // This sets flags but stops no sequence: a caller inside one has to return afterwards, and
    // update() stops them all first.
    m_failed = m_finished = true;
}

void MachineAutoplay::update() {
    if (m_finished) {
        return;
    }
    // Unscaled time runs on even when the game freezes its own time. A phase entered at 100 s
    // fails at the first update after 160 s.
    if (Engine::time().preciseUnscaledTime() - m_phaseSince > kPatienceSeconds) {
        stopAllSequences();
        fail(
            fmt::format("Autoplay: game {} is stuck in phase '{}'", m_gamesCompleted + 1, m_phase));
    }
}

void MachineAutoplay::enterPhase(const std::string& phase) {
    m_phase = phase;
    m_phaseSince = Engine::time().preciseUnscaledTime();
}

void MachineAutoplay::screenshot(const std::string& phase) {
    // Games are numbered from one: with one completed, "machine-full" becomes
    // "game-02-machine-full".
    screenshotAs(fmt::format("game-{:02}-{}", m_gamesCompleted + 1, phase));
}

void MachineAutoplay::screenshotAs(const std::string& stem) {
    if (!m_settings.screenshotDir.empty()) {
        m_screenshotsAsked.push_back(m_settings.screenshotDir / (stem + ".png"));
    }
}

void MachineAutoplay::takeScreenshots() {
    if (Engine::renderer().isOpen()) {
        for (const std::filesystem::path& file : m_screenshotsAsked) {
            Engine::renderer().screenshot(file);
        }
    }
    // Requests are dropped even when the renderer is closed, so the list doesn't grow in a run
    // without a window.
    m_screenshotsAsked.clear();
}

void MachineAutoplay::touch(TouchPhase phase, Vec2 world) const {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
        // Without a main camera there is no way to turn a world point into pixels, so the touch is
        // skipped.
        return;
    }
    const engine::Vec3 screen = camera->worldToScreenPoint({world.x, world.y, 0});
    Engine::input().injectTouch(kFinger, phase, Vec2(screen));
}

engine::Sequence MachineAutoplay::tap(Vec2 where) {
    touch(TouchPhase::Began, where);
    // Press and release fall in separate frames, so the game can see each; the last wait keeps the
    // release apart from the next touch.
    co_await engine::nextFrame();
    touch(TouchPhase::Ended, where);
    co_await engine::nextFrame();
}

engine::Sequence MachineAutoplay::tapScreen(Vec2 pixels) {
    Engine::input().injectTouch(kFinger, TouchPhase::Began, pixels);
    co_await engine::nextFrame();
    Engine::input().injectTouch(kFinger, TouchPhase::Ended, pixels);
    co_await engine::nextFrame();
}

engine::Sequence MachineAutoplay::drag(Vec2 from, Vec2 to) {
    touch(TouchPhase::Began, from);
    co_await engine::nextFrame();
    // A hand speeds up and slows down, and wanders a little off the straight line.
    const Vec2 across = Vec2(-(to - from).y, (to - from).x) * m_random.range(-0.15f, 0.15f);
    for (int frame = 1; frame <= kDragFrames; ++frame) {
        const float t = static_cast<float>(frame) / kDragFrames;
        // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time
        // covers half.
        const float eased = t * t * (3 - 2 * t);
        // The sideways factor is 0 at both ends and 1 halfway, so a drag 4 units long strays at
        // most 0.6. At the last frame t is 1 and the finger is exactly at the target, so the
        // release doesn't jump.
        touch(TouchPhase::Moved, from + (to - from) * eased + across * (4 * t * (1 - t)));
        co_await engine::nextFrame();
    }
    touch(TouchPhase::Ended, to);
    co_await engine::nextFrame();
}

Vec2 MachineAutoplay::holeFor(int figureIndex) const {
    // A figure's number is also the index of its hole among the children of holesParent.
    return at(*m_controller->holesParent->getChild(figureIndex));
}

// Another hole of this game, with another number.
Vec2 MachineAutoplay::wrongHoleFor(int figureIndex) const {
    const auto& ids = m_controller->idFigures();
    for (int id : ids) {
        if (id != figureIndex) {
            return holeFor(id);
        }
    }
    // Reached only if no other number is in play; the drop then goes to the right hole.
    return holeFor(figureIndex);
}

engine::Sequence MachineAutoplay::play() {
    if (m_wholeTrip) {
        co_await startSequence("trip", openMachineFromMenu());
    }
    if (!takeMachine()) {
        co_return;
    }
    while (m_gamesCompleted < m_settings.games) {
        co_await startSequence("game", playGame());
        ++m_gamesCompleted;
        engine::Log::info("Autoplay: game {} of {} completed, {:.1f} MB resident", m_gamesCompleted,
                          m_settings.games, engine::FrameStats::residentMegabytes());
    }
    if (m_wholeTrip) {
        co_await startSequence("trip", goHome());
    }
    m_finished = true;
}

engine::Sequence MachineAutoplay::openMachineFromMenu() {
    enterPhase("waiting for the menu");
    co_await waitUntil(inMenu);
    // A child looks before tapping; the screenshot shows the menu drawn whole.
    co_await waitSeconds(0.5);
    // The icon may have been covered during the pause. This second check is what makes it sound to
    // dereference minigameIconToTap() below.
    co_await waitUntil(inMenu);
    screenshotAs("trip-1-menu");

    enterPhase("tapping the minigame's icon");
    co_await startSequence("tap", tapScreen(*minigameIconToTap()));

    enterPhase("going to the minigame");
    // The controller can exist while the loading screen still covers it, so both conditions are
    // needed.
    co_await waitUntil([] { return !inTransition() && findController() != nullptr; });
}

engine::Sequence MachineAutoplay::goHome() {
    enterPhase("tapping the home button");
    const GameObject* home = GameObject::find("scene-home-btn");
    if (home == nullptr) {
        fail("Autoplay: the machine has no home button 'scene-home-btn'");
        co_return;
    }
    screenshotAs("trip-2-machine");
    co_await startSequence("tap", tap(centreOf(*home)));

    enterPhase("going back to the menu");
    co_await waitUntil(inMenu);
    co_await waitSeconds(0.5);
    screenshotAs("trip-3-back-in-menu");
}

engine::Sequence MachineAutoplay::playGame() {
    GameControllerMgRirovido& machine = *m_controller;
    Gashapon& capsule = *machine.gashapon;
    // Goes from slot to figure number to object: with numbers {4, 1, 7}, slot 2 is figuresObj[7].
    // The numbers are read at each call.
    auto figure = [&machine](int slot) -> engine::Transform& {
        return *machine.figuresObj[machine.idFigures()[slot]];
    };

    enterPhase("figures appearing");
    co_await waitUntil([&] {
        for (int slot = 0; slot < 3; ++slot) {
            if (!colliderOn(figure(slot).gameObject())) {
                return false;
            }
        }
        return true;
    });
    screenshot("figures-shown");

    enterPhase("lever tapped too early");
    co_await startSequence("tap", tap(centreOf(*machine.circleBtn)));
    co_await waitSeconds(1);

    enterPhase("filling");
    std::vector<int> order{0, 1, 2};
    // A shuffle of the slots; the upper bound is exclusive, so the index stays within 0 to 2.
    // Draws of 2 and then 1 turn {0, 1, 2} into {2, 1, 0}.
    std::swap(order[0], order[m_random.range(0, 3)]);
    std::swap(order[1], order[m_random.range(1, 3)]);
    for (std::size_t n = 0; n < order.size(); ++n) {
        const int slot = order[n];
        const int id = machine.idFigures()[slot];
        // The first figure always tries a wrong hole, each later one with a chance of one in
        // three.
        if (n == 0 || m_random.range(0, 3) == 0) {
            co_await startSequence("drag",
                                   drag(centreOf(figure(slot).gameObject()), wrongHoleFor(id)));
            co_await waitSeconds(0.4);
        }
        // The figure's position is read again here, since the wrong drop may have moved it.
        co_await startSequence("drag", drag(centreOf(figure(slot).gameObject()), holeFor(id)));
        co_await waitSeconds(0.3);
    }
    co_await waitUntil([&machine] { return machine.isFull(); });
    co_await waitSeconds(0.5);
    screenshot("machine-full");

    enterPhase("lever");
    co_await startSequence("tap", tap(centreOf(*machine.circleBtn)));
    enterPhase("delivery");
    co_await waitUntil([&capsule] { return capsule.gameObject().activeInHierarchy(); });
    co_await waitSeconds(0.2);
    screenshot("capsule-delivered");

    enterPhase("zoom");
    // A delivered capsule is active before it takes taps, so its collider has to be on as well.
    co_await waitUntil(
        [&] { return isShown(machine.exitBtnMachine) && colliderOn(capsule.gameObject()); });
    co_await waitSeconds(0.8);
    screenshot("show");

    enterPhase("tapping the capsule");
    // The number of taps is random, so the cat's appearance ends the loop. The centre is taken
    // anew for each tap, and all of them share one phase's time limit.
    while (!isShown(engine::Ref<GameObject>(&capsule.cat->gameObject()))) {
        co_await startSequence("tap", tap(centreOf(capsule.gameObject())));
        co_await waitSeconds(m_random.range(0.3f, 0.6f));
    }

    enterPhase("reveal");
    co_await waitSeconds(3);
    co_await startSequence("tap", tap(centreOf(capsule.cat->gameObject())));
    co_await waitSeconds(1.5);
    screenshot("cat-dancing");

    enterPhase("leaving the show");
    co_await startSequence("tap", tap(centreOf(*machine.exitBtnMachine)));
    co_await waitSeconds(0.2);
}

} // namespace game
