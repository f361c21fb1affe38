// The desktop's ad network: the maker's own ads, served inside the app. Loads are answered on
// the SDK's thread after the configured latency, filled at the configured rate (drawn from a
// generator of its own, so ads never move the game's random numbers); events are raised on the
// same thread, as a real SDK raises them. What is shown is drawn by a HouseAdsView over
// everything, made the first time the game uses the network.
//
// It draws through the engine's UI, so it sits above the UI in its own module rather than with
// the platform's other backends, which the renderer and the UI build on.
#pragma once

#include "engine/core/Ref.h"
#include "engine/houseads/SdkThread.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/AdsSettings.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace engine {
class GameObject;
}

namespace engine::houseads {

class HouseAdNetwork final : public platform::AdsSdk {
public:
    // `storeBase` is the app store's address ("https://play.google.com"): an advertised app's
    // page is its details page there.
    HouseAdNetwork(platform::AdsSettings settings, std::string storeBase, std::uint64_t seed);
    ~HouseAdNetwork() override;

    // One density-independent pixel for each 360th of the screen's shorter side (at least one
    // screen pixel): a phone's screen, laid on its side, is about 360 of them tall.
    float deviceScale() const override;
    platform::AdSize screenSize() const override;

    // The store page of the app a creative advertises.
    std::string storePage(const platform::HouseCreative& creative) const;

protected:
    void present() override;
    void startLoad(const platform::AdState& ad) override;
    void deliver(std::function<void()> event) override;

private:
    std::string m_storeBase;
    std::mutex m_fillMutex;
    std::mt19937_64 m_fill; // guarded by m_fillMutex
    Ref<GameObject> m_view;
    // Last: it ends first, so no answer or event outlives what it reaches.
    SdkThread m_thread;
};

} // namespace engine::houseads
