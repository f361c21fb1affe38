/*
 * Computes the size of an anchored banner and gives the ad enums fixed lower-case names.
 */
#include "engine/platform/AdTypes.h"

#include <algorithm>

namespace engine::platform {

AdSize anchoredAdaptiveBannerSize(int width, int screenHeight) {
    constexpr int kLowest = 50;
    constexpr int kHighest = 90;
    // All integer arithmetic: 360 by 640 has a cap of 90 and a height of 60; 320 by 300 has a cap
    // of 45, which the lower bound lifts to 50.
    const int cap = std::min(kHighest, screenHeight * 15 / 100);
    return {width, std::max(kLowest, std::min(width / 6, cap))};
}

std::string_view toString(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Rewarded:
        return "rewarded";
    }
    // Reached only by a value outside the enumerators.
    return "banner";
}

std::string_view toString(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return "top";
    case AdPosition::Bottom:
        return "bottom";
    case AdPosition::TopLeft:
        return "top-left";
    case AdPosition::TopRight:
        return "top-right";
    case AdPosition::BottomLeft:
        return "bottom-left";
    case AdPosition::BottomRight:
        return "bottom-right";
    case AdPosition::Center:
        return "center";
    }
    return "top";
}

} // namespace engine::platform
