// The ads' moments at the main menu. Each arrival (the app's start, or the child back from a
// minigame) takes the banner away: the wrapper removes only the last banner it made, so the
// one shown at start would otherwise stay over the menu for the whole run. And each arrival
// is one counted call towards the interstitial's cadence, so every fourth shows the ad when
// one is loaded; the wrapper requests no new interstitial after one is closed or fails, so
// this also requests the next one then, and the cadence carries on for the whole run.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class MenuAds : public engine::Behaviour {
protected:
    void start() override;
};

} // namespace game
