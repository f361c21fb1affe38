// The ads section of the services configuration: the ad network's identifiers, which the
// game's ad wrapper requests with, and how the desktop's house-ad network behaves.
#pragma once

#include "engine/platform/AdTypes.h"

#include <string>
#include <vector>

namespace engine::platform {

// One of the maker's own ads: the app it advertises, and its pictures (resource paths).
struct HouseCreative {
    std::string package;
    std::string title;
    // Wide and short, for banners.
    std::string banner;
    // Landscape, for interstitials and rewarded videos.
    std::string poster;
};

struct AdsSettings {
    std::string applicationId;
    std::string bannerUnit;
    std::string interstitialUnit;
    std::string rewardedUnit;
    // The same units on iOS: the game only asks whether they are set, to decide what to load.
    std::string iosBannerUnit;
    std::string iosInterstitialUnit;
    std::string iosRewardedUnit;

    // Seconds from a load to its answer, and the share of loads that are filled (0 … 1).
    double loadLatencySeconds = 0.5;
    double fillRate = 1.0;
    // How long a rewarded video plays before its reward is granted and it may be closed.
    double rewardedVideoSeconds = 5.0;
    AdReward reward{"coins", 10};
    std::vector<HouseCreative> creatives;
};

} // namespace engine::platform
