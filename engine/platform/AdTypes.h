// The words of the ads SDK: which kind of ad, where a banner sits, how large it is, what a
// rewarded video grants, and the events an ad raises.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine::platform {

enum class AdKind { Banner, Interstitial, Rewarded };

// Where a banner is anchored on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Density-independent pixels: screen pixels divided by the device's scale.
struct AdSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// The anchored adaptive banner for a width on a screen of that height (both density-
// independent): as tall as a sixth of the width would want, never under 50 nor over 90 nor
// over 15 % of the screen's height (the lower bound wins on a very short screen).
AdSize anchoredAdaptiveBannerSize(int width, int screenHeight);

struct AdReward {
    std::string type;
    double amount = 0;
};

// An ad's id for the life of the SDK; 0 is none.
struct AdId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(const AdId&, const AdId&) = default;
};

// What an ad tells its owner, as the SDK raises it: on the SDK's own thread, never the frame's.
// Any of them may be empty.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& reason)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leftApplication;
    // Rewarded videos only.
    std::function<void(const AdReward&)> rewarded;
};

std::string_view toString(AdKind kind);
std::string_view toString(AdPosition position);

} // namespace engine::platform
