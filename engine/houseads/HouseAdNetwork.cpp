/*
 * Plays the part of an ad service without any network traffic: it decides by a random draw whether
 * a load is filled and has its own thread give the answer after a delay. Events go through the
 * same thread, and a single view object, made on first need, does the drawing.
 */
#include "engine/houseads/HouseAdNetwork.h"

#include "engine/base/Service.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/houseads/HouseAdsView.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <chrono>

namespace engine::houseads {

HouseAdNetwork::HouseAdNetwork(platform::AdsSettings settings, std::string storeBase,
                               std::uint64_t seed)
    : AdsSdk(std::move(settings)), m_storeBase(std::move(storeBase)), m_fill(seed) {}

HouseAdNetwork::~HouseAdNetwork() {
    // The world may already be gone when the network ends.
    if (Service<World>::find() != nullptr && m_view) {
        Service<World>::get().destroyImmediate(*m_view);
    }
}

// A 1920x1080 screen has scale 3 and so a screenSize of 640x360; a shorter side under 360 keeps
// scale 1.
float HouseAdNetwork::deviceScale() const {
    constexpr float kShortSide = 360;
    return std::max(1.0f, float(std::min(Screen::width(), Screen::height())) / kShortSide);
}

platform::AdSize HouseAdNetwork::screenSize() const {
    const float scale = deviceScale();
    return {int(float(Screen::width()) / scale), int(float(Screen::height()) / scale)};
}

std::string HouseAdNetwork::storePage(const platform::HouseCreative& creative) const {
    return m_storeBase + "/store/apps/details?id=" + creative.package;
}

void HouseAdNetwork::present() {
    World* world = Service<World>::find();
    if (world == nullptr || m_view) {
        return;
    }
    GameObject& view = world->createObject("[HouseAds]");
    world->dontDestroyOnLoad(view);
    view.addComponent<HouseAdsView>().network = this;
    m_view = view;
}

void HouseAdNetwork::startLoad(const platform::AdState& ad) {
    bool filled = false;
    {
        const std::lock_guard lock(m_fillMutex);
        // The draw is below 1, so a rate of 1 fills each load and 0 fills none.
        filled = std::uniform_real_distribution<double>(0, 1)(m_fill) < settings().fillRate;
    }
    const auto latency = std::chrono::duration_cast<SdkThread::Clock::duration>(
        std::chrono::duration<double>(std::max(0.0, settings().loadLatencySeconds)));
    // The id and serial are copied, since the answer comes after this call has returned.
    m_thread.after(latency, [this, id = ad.id, serial = ad.loadSerial, filled] {
        answer(id, serial, filled, "No fill");
    });
}

void HouseAdNetwork::deliver(std::function<void()> event) {
    m_thread.post(std::move(event));
}

} // namespace engine::houseads
