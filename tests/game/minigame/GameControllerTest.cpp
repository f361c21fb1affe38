/*
 * Plays the figure puzzle through injected touches: figures appear, are dragged to holes, are
 * judged on the drop, and a full machine sets its lever pulsing. The fixture builds the objects
 * the controller needs and wakes it last; helpers turn world positions into touches and give the
 * controller's chosen order as slots 0 to 2. Figures can be dragged only after their entrance, so
 * the tests that drag call waitUntilDraggable() first. Each touch phase runs one frame, so
 * positions and counters can be read right after drag().
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/AnimateGameObject.h"
#include "game/minigame/GameControllerMgRirovido.h"
#include "game/touch/TouchHandler.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using game::GameControllerMgRirovido;

namespace {

// A machine without its skeleton and show: three numbered holes at three spots in a row, the
// three figures on their spots to the right, a lever, and the controller with its touch
// dispatcher, driven by touches through the main camera.
class GameControllerTest : public testing_support::EngineTest {
protected:
    // Hole spots lie at x -4, -2 and 0, figure spots at 3, 5 and 7, and the lever below them. The
    // spots are wide enough apart that the colliders of neighbouring figures (radius 0.7) do not
    // overlap, so a touch on a figure's centre meets that figure alone.
    GameControllerTest() {
        GameObject& cameraObject = object("Main Camera");
        cameraObject.setTag("MainCamera");
        cameraObject.transform().setPosition({0, 0, -10});
        camera = &cameraObject.addComponent<Camera>();
        camera->orthographicSize = 5.4f;

        Transform& holes = object("Holes").transform();
        Transform& holeSpots = object("Hole Spots").transform();
        Transform& figures = object("Figures").transform();
        Transform& figureSpots = object("Figure Spots").transform();
        // Woken once its fields are set, as a scene file does it.
        GameObject& controllerObject = object("Machine Controller");
        controllerObject.setActive(false);
        controllerObject.addComponent<game::TouchHandler>();
        auto& c = controllerObject.addComponent<GameControllerMgRirovido>();
        for (int n = 1; n <= 3; ++n) {
            child(holeSpots, "hole-spot").setPosition({-6.0f + 2 * n, -1, 0});
            child(figureSpots, "figure-spot").setPosition({1.0f + 2 * n, -2, 0});
            // Holes and figures are created in the same order, so index 0 is number 1 in both
            // lists; holeOf() depends on this.
            child(holes, "hole-" + std::to_string(n)).gameObject().setActive(false);
            Transform& figure = child(figures, "figure-" + std::to_string(n));
            figure.gameObject().addComponent<SpriteRenderer>();
            figure.gameObject().addComponent<CircleCollider2D>().radius = 0.7f;
            // Hidden and with its collider off, so a figure that draggable() accepts must have
            // been switched on by the controller.
            figure.gameObject().getComponent<Collider2D>()->setEnabled(false);
            child(figure, "burst").gameObject().addComponent<ParticleSystem>();
            figure.gameObject().setActive(false);
            c.figuresObj.emplace_back(&figure);
        }
        GameObject& lever = object("wheel-lever");
        lever.transform().setPosition({-4, -3.5f, 0});
        lever.addComponent<CircleCollider2D>().radius = 0.8f;
        auto& pulse = lever.addComponent<game::AnimateGameObject>();
        pulse.typeAnimation = game::AnimateGameObject::TypeAnimation::Scale;
        pulse.repeat = pulse.infinite = true;
        pulse.loopType = LoopType::Yoyo;
        // The pulse does not begin by itself; a lever that grows later was set going by the
        // controller.
        pulse.playInit = false;
        pulse.scale = 1.2f;
        pulse.duration = 0.35f;
        for (const char* name : {"Twist", "Error", "Plop", "Clips"}) {
            sources[name] = &object(name).addComponent<AudioSource>();
            sources[name]->playOnAwake = false;
        }
        c.holesParent = Ref<Transform>(&holes);
        c.figuresParent = Ref<Transform>(&figures);
        c.holesPosParent = Ref<Transform>(&holeSpots);
        c.figuresPosParent = Ref<Transform>(&figureSpots);
        c.circleBtn = Ref<GameObject>(&lever);
        c.twistSound = Ref<AudioSource>(sources["Twist"]);
        c.errorSound = Ref<AudioSource>(sources["Error"]);
        c.plop = Ref<AudioSource>(sources["Plop"]);
        c.audioforClips = Ref<AudioSource>(sources["Clips"]);
        controller = &c;
        controllerObject.setActive(true);
        frames(1);
    }

    Transform& child(Transform& parent, const std::string& name) {
        Transform& t = object(name).transform();
        t.setParent(&parent);
        return t;
    }
    // Touches are given in screen coordinates, while the tests think in world positions.
    Vec2 screenOf(Vec2 world) const { return Vec2(camera->worldToScreenPoint(Vec3(world, 0))); }
    // The frame after each injection lets the dispatcher handle this phase before the next one
    // arrives.
    void touch(TouchPhase phase, Vec2 world) {
        Engine::input().injectTouch(0, phase, screenOf(world));
        frames(1);
    }
    // Four frames in all. The finger lifts where the last move ended, so the drop is judged at the
    // point to.
    void drag(Vec2 from, Vec2 to) {
        touch(TouchPhase::Began, from);
        touch(TouchPhase::Moved, (from + to) * 0.5f);
        touch(TouchPhase::Moved, to);
        touch(TouchPhase::Ended, to);
    }
    // A slot is a place in the controller's own order, not the figure's number: if idFigures()
    // begins with 2, slot 0 is figure-3.
    Transform& figure(int slot) const {
        return *controller->figuresObj[controller->idFigures()[slot]];
    }
    // The matching hole has the same index as the figure. Placed figures join this parent too, but
    // behind the three holes, so indexes 0 to 2 still mean holes.
    Transform& holeOf(int slot) const {
        return *controller->holesParent->getChild(controller->idFigures()[slot]);
    }
    static Vec2 at(const Transform& t) { return Vec2(t.position()); }
    // Needs both an active object and an enabled collider, so a figure still hidden counts as not
    // draggable.
    static bool draggable(const Transform& t) {
        return t.gameObject().getComponent<Collider2D>()->isActiveAndEnabled();
    }
    // Colliders come on 36 frames after the first figure shows; the other 4 frames cover the start
    // of the sequence.
    void waitUntilDraggable() { frames(40); }

    Camera* camera = nullptr;
    GameControllerMgRirovido* controller = nullptr;
    std::map<std::string, AudioSource*> sources;
};

TEST_F(GameControllerTest, FiguresPopUpAFifthOfASecondApartAndAreDraggableTogether) {
    // The controller started in frame 1, so its sequence's times count from there.
    std::array<int, 3> shownAt{};
    // Zero stands for "not seen yet", which is free because the frames are counted from 2.
    int draggableAt = 0;
    for (int frame = 2; frame <= 60; ++frame) {
        for (int slot = 0; slot < 3; ++slot) {
            if (shownAt[slot] == 0 && figure(slot).gameObject().activeSelf()) {
                shownAt[slot] = frame;
            }
        }
        if (draggableAt == 0 && draggable(figure(0))) {
            draggableAt = frame;
        }
        frames(1);
    }
    // 0.2 s at 60 frames a second is 12 frames. The third figure comes 24 frames after the first,
    // and 12 more pass before the colliders go on, which makes the 36 below.
    EXPECT_EQ(shownAt[1] - shownAt[0], 12);
    EXPECT_EQ(shownAt[2] - shownAt[1], 12);
    EXPECT_EQ(draggableAt - shownAt[0], 36);
    EXPECT_TRUE(draggable(figure(1)) && draggable(figure(2)));
    // Three figures at a quarter each: 1 + 3 * 0.25.
    EXPECT_NEAR(sources["Plop"]->pitch, 1.75f, 1e-5) << "a quarter higher with each figure";
}

TEST_F(GameControllerTest, ADropIsJudgedByDistanceAndNumber) {
    waitUntilDraggable();
    const Vec2 home = at(figure(0));
    // Dropped exactly on the hole of another figure, so only the number can be the reason for
    // refusal.
    drag(home, at(holeOf(1)));
    EXPECT_EQ(at(figure(0)), home) << "the wrong number sends it back";
    EXPECT_FLOAT_EQ(figure(0).localScale().x, 1);

    drag(home, at(holeOf(0)) + Vec2(1.6f, 0));
    EXPECT_EQ(at(figure(0)), home) << "too far from its hole";

    // This offset is 1.3 long (1.44 + 0.25 = 1.69, whose root is 1.3), while 1.6 was refused, so
    // the limit lies between the two. As the spots are 2 apart, a neighbouring hole may be nearer,
    // at about 0.94; the figure must still go into its own.
    drag(home, at(holeOf(0)) + Vec2(1.2f, 0.5f));
    EXPECT_EQ(at(figure(0)), at(holeOf(0))) << "near enough snaps into the hole";
    EXPECT_FLOAT_EQ(figure(0).localScale().x, 0.65f);
    EXPECT_EQ(figure(0).parent(), controller->holesParent.get());
    EXPECT_FALSE(draggable(figure(0))) << "a placed figure stays put";
    EXPECT_EQ(controller->figureCounter(), 1);
}

TEST_F(GameControllerTest, TheThirdGoodDropFillsTheMachineAndTheLeverPulses) {
    waitUntilDraggable();
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(controller->isFull());
        drag(at(figure(slot)), at(holeOf(slot)));
    }
    EXPECT_TRUE(controller->isFull());
    // The counter goes back to 0 with the third figure instead of staying at 3, so only isFull()
    // tells a full machine from an empty one.
    EXPECT_EQ(controller->figureCounter(), 0);
    float largest = 1;
    // 30 frames are 0.5 s, longer than the 0.35 s the pulse needs to reach 1.2, so its peak falls
    // within the loop.
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        largest = std::max(largest, controller->circleBtn->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.15f) << "the lever pulses";
}

TEST_F(GameControllerTest, ALeverTapOnAMachineNotFullTurnsItAndChangesNothingElse) {
    waitUntilDraggable();
    drag(at(figure(0)), at(holeOf(0)));
    Transform& lever = controller->circleBtn->transform();
    touch(TouchPhase::Began, at(lever));
    touch(TouchPhase::Ended, at(lever));
    // With its collider off, the lever cannot be tapped again until the turn is over.
    EXPECT_FALSE(lever.gameObject().getComponent<Collider2D>()->enabled()) << "busy turning";
    // A turn lasts 0.7 s, or 42 frames. With the frame of the release this makes about 21, the
    // middle of the turn; the 30 further down go past its end.
    frames(20);
    // The absolute value accepts a turn in either direction.
    EXPECT_GT(std::abs(lever.localEulerAngles().z), 60) << "half way round";
    frames(30);
    EXPECT_TRUE(lever.gameObject().getComponent<Collider2D>()->enabled()) << "after 0.7 s";
    EXPECT_NEAR(lever.localEulerAngles().z, 0, 1e-3);
    EXPECT_FALSE(controller->isFull());
    EXPECT_EQ(controller->figureCounter(), 1);
    EXPECT_EQ(figure(0).parent(), controller->holesParent.get());
}

TEST_F(GameControllerTest, ATouchThatBeginsOnNothingDragsNothing) {
    waitUntilDraggable();
    touch(TouchPhase::Began, at(figure(0)));
    touch(TouchPhase::Ended, at(figure(0)));
    EXPECT_NE(controller->draggedFigure(), nullptr) << "kept after the drop";
    // Taken after the tap, so that it is where the figure came to rest.
    const Vec2 home = at(figure(0));
    // A point far above the figures, holes and lever. If the new touch did not clear the figure
    // kept from the last one, the move would carry it along.
    touch(TouchPhase::Began, {0, 4});
    touch(TouchPhase::Moved, {1, 4});
    EXPECT_EQ(controller->draggedFigure(), nullptr);
    EXPECT_EQ(at(figure(0)), home);
}

// Digits are joined across other characters, so "h1o2le" gives 12 and not 1, and the hyphen is no
// minus sign. Without digits, or with a number too large for an int, the result is empty rather
// than 0 or a wrapped value.
TEST_F(GameControllerTest, NumbersAreReadFromTheDigitsOfANameAlone) {
    EXPECT_EQ(GameControllerMgRirovido::numberInName("figure-12"), 12);
    EXPECT_EQ(GameControllerMgRirovido::numberInName("h1o2le"), 12);
    EXPECT_EQ(GameControllerMgRirovido::numberInName("hole"), std::nullopt);
    EXPECT_EQ(GameControllerMgRirovido::numberInName("hole-99999999999"), std::nullopt);
}

} // namespace
