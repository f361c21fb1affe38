// The interstitial's moment in the app: each time the main menu opens (the child is back from
// a minigame), one counted call towards the cadence, so every fourth arrival shows the ad
// when one is loaded. The wrapper requests no new interstitial after one is closed or fails,
// so this also requests the next one then, and the cadence carries on for the whole run.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class MenuInterstitial : public engine::Behaviour {
protected:
    void start() override;
};

} // namespace game
