/*
 * Passes the button's press on to Admob and redraws the button from Admob's own state, so it keeps
 * no flag itself.
 */
#include "game/monetisation/NoAdsButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/log/Log.h"
#include "game/monetisation/Admob.h"

namespace game {

void NoAdsButton::visitOperations(engine::OperationVisitor& ops) {
    ops("ActiveNoAds", [this] { ActiveNoAds(); });
}

void NoAdsButton::ActiveNoAds() {
    if (!Admob::instance) {
        engine::Log::warning("NoAdsButton on '{}': there is no Admob", gameObject().path());
        return;
    }
    Admob::instance->ActiveNoAds();
    // Redrawn after the call above, since isOn reads the state that call changes.
    show();
}

// Without an Admob the ads count as on.
bool NoAdsButton::isOn() const {
    return !(Admob::instance && Admob::instance->noAdsIsActive());
}

} // namespace game
