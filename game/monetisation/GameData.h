// The app's configuration for its ads and its cross-promotion: the ad network's identifiers,
// the interstitial cadence, the child-directed flag, and the app's own store package id. The
// identifiers belong to the build, not the code: they are read from the ad network's settings,
// which the services configuration gives, so a run without an ads SDK has none.
#pragma once

#include "game/monetisation/PanelPosition.h"

#include <string>
#include <string_view>

namespace game {

class GameData {
public:
    // The maker's publisher id, a tilde, the application's number; nothing here reads it.
    static std::string ADMOB_ANDROID_APP_ID();
    // The maker's publisher id, a slash, the unit's number: every banner request's.
    static std::string ADMOB_ANDROID_BANNER_ID();
    // Empty in this build: Admob's start-up requests no interstitial and sets up no video.
    static std::string ADMOB_ANDROID_INTERSTICIAL_ID();
    static std::string ADMOB_ANDROID_VIDEO_ID();
    // Only Admob's start-up asks whether these are set; every request uses the Android units.
    static std::string ADMOB_IOS_BANNER_ID();
    static std::string ADMOB_IOS_INTERSTICIAL_ID();
    static std::string ADMOB_IOS_VIDEO_ID();

    // Counted calls between two interstitials.
    static constexpr int TIMES_TO_INTERSTITIAL = 4;
    // Every ad request asks for child-directed treatment.
    static constexpr bool ADMOB_TAG_FOR_CHILD = true;
    static constexpr bool SHOW_BANNER_ON_INIT = false;

    // The referrer of the cross-promotion's store links.
    static constexpr std::string_view PELLORAADS_SOURCE = "orvendale";
    // The cross-promotion's code for this app; nothing here reads it.
    static constexpr std::string_view PELLORAADS_APP_ID = "ov";
    // The app's own store package id, which the cross-promotion never offers.
    static constexpr std::string_view PACKAGE_ID = "com.pellora.orvendale";
    // The corner of the cross-promotion panel.
    static constexpr PANEL_POSITION PELLORA_PANEL_POSITION = PANEL_POSITION::TOP_RIGHT;
};

} // namespace game
