#include "game/monetisation/NoAdsButton.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "game/monetisation/Admob.h"

namespace game {

void NoAdsButton::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("adsSprite", adsSprite);
    fields("noAdsSprite", noAdsSprite);
}

void NoAdsButton::visitOperations(engine::OperationVisitor& ops) {
    ops("ActiveNoAds", [this] { ActiveNoAds(); });
}

void NoAdsButton::start() {
    show();
}

void NoAdsButton::ActiveNoAds() {
    if (!Admob::instance) {
        engine::Log::warning("NoAdsButton on '{}': there is no Admob", gameObject().path());
        return;
    }
    Admob::instance->ActiveNoAds();
    show();
}

void NoAdsButton::show() {
    const bool noAds = Admob::instance && Admob::instance->noAdsIsActive();
    if (auto* image = gameObject().getComponent<engine::ui::Image>()) {
        image->sprite = noAds ? noAdsSprite : adsSprite;
    }
}

} // namespace game
