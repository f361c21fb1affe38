// Draws what the house-ad network shows, over everything else: each loaded, visible banner at
// its corner at its size; a shown interstitial full screen with a close button; a shown
// rewarded video with its countdown, then its reward and a close button; the mediation test
// suite as a panel listing every ad and its state. Every frame it compares what is drawn with
// the network's book and makes or removes what differs. A tap on an ad opens the store page of
// the app it advertises, which leaves the app. Sizes are density-independent pixels: the
// canvas scales them by the network's device scale.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/AdsSdk.h"

#include <map>

namespace engine {
class GameObject;
namespace ui {
class Canvas;
class Text;
class RectTransform;
} // namespace ui
} // namespace engine

namespace engine::houseads {

class HouseAdNetwork;

class HouseAdsView : public Behaviour {
public:
    // Set by the network that makes the view; the network outlives it.
    HouseAdNetwork* network = nullptr;

    void awake() override;
    void update() override;

private:
    struct Shown {
        Ref<GameObject> root;
        // Rewarded videos: the countdown, and when the video began (unscaled seconds).
        Ref<ui::Text> caption;
        Ref<ui::RectTransform> progress;
        Ref<GameObject> closeButton;
        double began = 0;
        bool finished = false;
    };

    static bool drawn(const platform::AdState& ad);
    void build(const platform::AdState& ad);
    Shown buildBanner(const platform::AdState& ad);
    Shown buildFullScreen(const platform::AdState& ad);
    void tick(const platform::AdState& ad, Shown& shown);
    void showSuite(bool shown, const std::vector<platform::AdState>& ads);
    const platform::HouseCreative* creativeFor(const platform::AdState& ad) const;
    void openAdvertised(platform::AdId ad, const platform::HouseCreative* creative);

    Ref<ui::Canvas> m_canvas;
    std::map<std::uint64_t, Shown> m_shown;
    Ref<GameObject> m_suite;
    Ref<ui::Text> m_suiteText;
};

} // namespace engine::houseads
