/*
 * Reads the ad identifiers from the running SDK's settings at each call and keeps no copy.
 */
#include "game/monetisation/GameData.h"

#include "engine/base/Service.h"
#include "engine/platform/AdsSdk.h"

namespace game {
namespace {

using Units = engine::platform::AdsSettings;

// The member pointer picks the setting, so the getters share one lookup. Without an SDK the result
// is an empty string, which Admob::start takes as a unit that is not configured.
std::string unit(std::string Units::*field) {
    const auto* ads = engine::Service<engine::platform::AdsSdk>::find();
    return ads == nullptr ? std::string() : ads->settings().*field;
}

} // namespace

std::string GameData::ADMOB_ANDROID_APP_ID() {
    return unit(&Units::applicationId);
}

std::string GameData::ADMOB_ANDROID_BANNER_ID() {
    return unit(&Units::bannerUnit);
}

std::string GameData::ADMOB_ANDROID_INTERSTICIAL_ID() {
    return unit(&Units::interstitialUnit);
}

std::string GameData::ADMOB_ANDROID_VIDEO_ID() {
    return unit(&Units::rewardedUnit);
}

std::string GameData::ADMOB_IOS_BANNER_ID() {
    return unit(&Units::iosBannerUnit);
}

std::string GameData::ADMOB_IOS_INTERSTICIAL_ID() {
    return unit(&Units::iosInterstitialUnit);
}

std::string GameData::ADMOB_IOS_VIDEO_ID() {
    return unit(&Units::iosRewardedUnit);
}

} // namespace game
