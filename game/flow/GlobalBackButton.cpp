/*
 * Wires a scene's home button to the loading screen at run time. awake finds the button by name,
 * gives it a touch area and a listener, and hides this object's own image; start puts the parent
 * canvas on the UI sorting layer. A touch then reaches BackToMainMenu, which looks the loading
 * screen up afresh on each call.
 */
#include "game/flow/GlobalBackButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Rect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/flow/GameLoadingScreen.h"
#include "game/monetisation/AdmobAds.h"
#include "game/touch/TouchGameObject.h"

namespace game {

namespace {

// A rectangle over the button's picture, or the unit square when it has none.
void addTouchArea(engine::GameObject& button) {
    auto& area = button.addComponent<engine::BoxCollider2D>();
    area.isTrigger = true;
    const auto* renderer = button.getComponent<engine::SpriteRenderer>();
    if (renderer != nullptr && renderer->sprite) {
        const engine::Rect bounds = renderer->sprite->localBounds();
        area.size = {bounds.width, bounds.height};
        // The box follows the picture's centre, which is not the object's origin when the sprite's
        // pivot is off centre.
        area.offset = bounds.center();
    }
}

} // namespace

void GlobalBackButton::visitOperations(engine::OperationVisitor& ops) {
    ops("BackToMainMenu", [this] { BackToMainMenu(); });
}

void GlobalBackButton::awake() {
    engine::GameObject* button = engine::GameObject::find("scene-home-btn");
    if (button == nullptr) {
        return;
    }
    addTouchArea(*button);
    auto& touch = button->addComponent<TouchGameObject>();
    touch.touchFromOut = false;
    // The listener belongs to the button, a different object, so it holds a Ref and tests it in
    // case this component has gone first.
    touch.onTouched.addListener([self = engine::Ref<GlobalBackButton>(this)] {
        if (self) {
            self->BackToMainMenu();
        }
    });
    // Reached only when the scene's button was found, so one of the two stays visible.
    if (auto* image = gameObject().getComponent<engine::ui::Image>()) {
        image->setEnabled(false);
    }
}

void GlobalBackButton::start() {
    const engine::Transform* parent = transform().parent();
    auto* canvas =
        parent != nullptr ? parent->gameObject().getComponent<engine::ui::Canvas>() : nullptr;
    if (canvas == nullptr) {
        engine::Log::error("GlobalBackButton on '{}' needs a Canvas on its parent",
                           gameObject().name());
        return;
    }
    canvas->sortingLayer = engine::SortingLayer::UI;
}

void GlobalBackButton::BackToMainMenu() {
    engine::GameObject* screenObject = engine::GameObject::find("GameLoadingScreen");
    auto* screen =
        screenObject != nullptr ? screenObject->getComponent<GameLoadingScreen>() : nullptr;
    // Without a loading screen the call does nothing, and the banner stays as it was.
    if (screen == nullptr) {
        return;
    }
    screen->doTransitionToMain();
    // The banner is hidden even when a running transition made the screen drop the request.
    if (AdmobAds::instance) {
        AdmobAds::instance->hideAdmobBanner();
    }
}

} // namespace game
