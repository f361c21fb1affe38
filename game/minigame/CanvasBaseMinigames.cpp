/*
 * Sets up a minigame's canvas, puts its home button in a corner and gives the main camera the
 * fitter for the screen orientation. The orientation is taken from the scene's name, by the words
 * "Portrait" and "Landscape"; a name with neither leaves button and camera as they are. On awake
 * the scene, canvas, button and camera are gathered first, and CalculatePosition then works from
 * those stored references, also when it is run later as an operation.
 */
#include "game/minigame/CanvasBaseMinigames.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/AdaptativeCameraLandscape.h"
#include "game/camera/AdaptativeCameraPortrait.h"

namespace game {

namespace {

// One fixed layout of the button. The anchor serves as both minimum and maximum, and the offset is
// measured from it: on the left (x 0) it is positive, on the right (x 1) negative, so both lead
// inwards.
struct Placement {
    engine::Vec2 anchor;
    float scale;
    engine::Vec2 anchoredPosition;
};

// The home button's place by orientation, Left then Right.
constexpr Placement kPortrait[] = {{{0, 1}, 1.3671f, {134, -340}}, {{1, 1}, 1.3671f, {-138, -340}}};
constexpr Placement kLandscape[] = {{{0, 1}, 2.4f, {277, -531}}, {{1, 1}, 2.4f, {-277, -531}}};

void place(engine::ui::RectTransform& button, const Placement& at) {
    button.anchorMin = at.anchor;
    button.anchorMax = at.anchor;
    button.transform().setLocalScale({at.scale, at.scale, 0});
    button.anchoredPosition = at.anchoredPosition;
}

// Matches the word anywhere in the name, with exact case: "ColoursPortrait" holds "Portrait",
// "colours_portrait" does not.
bool holds(const std::string& name, std::string_view word) {
    return name.find(word) != std::string::npos;
}

// Adds the fitter unless the camera has one, and says which it added.
template <class Fitter> void ensure(engine::GameObject& camera, std::string_view said) {
    if (camera.getComponent<Fitter>() == nullptr) {
        camera.addComponent<Fitter>();
        engine::Log::info("{}", said);
    }
}

// Removes the fitter at once, so only one fits the camera from this frame on.
template <class Fitter> bool removeNow(engine::GameObject& camera) {
    Fitter* fitter = camera.getComponent<Fitter>();
    if (fitter == nullptr) {
        return false;
    }
    engine::Engine::world().destroyImmediate(*fitter);
    return true;
}

} // namespace

void CanvasBaseMinigames::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("position", position);
}

void CanvasBaseMinigames::visitOperations(engine::OperationVisitor& ops) {
    ops("CalculatePosition", [this] { CalculatePosition(); });
}

void CanvasBaseMinigames::awake() {
    setEnabled(true);
    myScene = engine::Engine::scenes().activeScene();
    setUpCanvas();
    // Has to follow setUpCanvas, which finds the button and the camera; without them both steps
    // return without doing anything.
    CalculatePosition();
}

void CanvasBaseMinigames::setUpCanvas() {
    auto* canvas = gameObject().getComponent<engine::ui::Canvas>();
    // Leaving here keeps homeButton and myCam empty, so the later placement and camera fitting are
    // skipped too.
    if (canvas == nullptr) {
        engine::Log::error("Debe tener el componente");
        return;
    }
    myCanvas = engine::Ref<engine::ui::Canvas>(*canvas);
    myCam = engine::Ref<engine::GameObject>(engine::GameObject::find("Main Camera"));
    canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    // The home button is taken by its place in the hierarchy: it has to be the first child of the
    // canvas object.
    if (transform().childCount() > 0) {
        homeButton = engine::Ref<engine::ui::RectTransform>(
            transform().getChild(0)->gameObject().getComponent<engine::ui::RectTransform>());
    }
    // When no object called "Main Camera" is found, the canvas gets an empty camera reference.
    canvas->worldCamera =
        engine::Ref<engine::Camera>(myCam ? myCam->getComponent<engine::Camera>() : nullptr);
    canvas->sortingOrder = 999;
    canvas->sortingLayer = engine::SortingLayer::FrontUI;
}

void CanvasBaseMinigames::CalculatePosition() {
    placeHomeButton();
    fitCamera();
}

void CanvasBaseMinigames::placeHomeButton() {
    // Custom keeps the layout the button already has. It must also return before the index is
    // formed, since the tables hold entries for Left and Right alone.
    if (!homeButton || position == Orientation::Custom) {
        return;
    }
    const auto corner = std::size_t(position);
    if (holds(myScene.name, "Portrait")) {
        // The values written are absolute, not added to the present ones, so repeating the
        // calculation does not move the button further.
        place(*homeButton, kPortrait[corner]);
    }
    if (holds(myScene.name, "Landscape")) {
        place(*homeButton, kLandscape[corner]);
    }
}

void CanvasBaseMinigames::fitCamera() {
    if (!myCam) {
        return;
    }
    if (holds(myScene.name, "Portrait")) {
        // The matching fitter is added before the other is removed, so the camera is not left
        // without one in between.
        ensure<AdaptativeCameraPortrait>(*myCam, "Portrait");
        if (!removeNow<AdaptativeCameraLandscape>(*myCam)) {
            return;
        }
    }
    if (holds(myScene.name, "Landscape")) {
        ensure<AdaptativeCameraLandscape>(*myCam, "Landscape");
        removeNow<AdaptativeCameraPortrait>(*myCam);
    }
}

} // namespace game
