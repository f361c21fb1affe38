#include "game/monetisation/AdmobAds.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/base/Service.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/ServicesConfig.h"
#include "engine/platform/WebRequests.h"
#include "engine/runtime/Engine.h"
#include "game/common/Tools.h"
#include "game/monetisation/Admob.h"
#include "game/monetisation/GameData.h"

namespace game {
namespace {

std::shared_ptr<const engine::platform::WebRequest> askForPrivatePolicy() {
    auto* web = engine::Service<engine::platform::WebRequests>::find();
    auto* maker = engine::Service<engine::platform::MakerSettings>::find();
    if (web == nullptr || maker == nullptr) {
        return nullptr;
    }
    engine::platform::WebRequestSettings settings;
    settings.url = maker->webServer + "/assets/privacy-policy.txt";
    return web->send(std::move(settings));
}

} // namespace

void AdmobAds::Init() {
    if (instance) {
        return;
    }
    engine::Engine::world().createObject("[MainModel]").addComponent<AdmobAds>();
}

void AdmobAds::awake() {
    if (instance && instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    instance = engine::Ref<AdmobAds>(this);
    world().dontDestroyOnLoad(gameObject());
}

void AdmobAds::start() {
    // A copy on its way out starts nothing.
    if (instance.get() != this) {
        return;
    }
    engine::Log::info("start-mainModel");
    startSequence("loadAdmob", loadAdmob());
}

engine::Sequence AdmobAds::loadAdmob() {
    Admob::Init();
    Admob::instance->setTimesToShowInterstitial(GameData::TIMES_TO_INTERSTITIAL);
    showAdmobBanner();
    co_await engine::nextFrame();
}

void AdmobAds::ShowInterstitial() {
    engine::Log::info("INSTERSTISIAL");
    if (Admob* admob = Admob::instance.get()) {
        admob->ShowInterstitial(1);
    }
}

void AdmobAds::toAdmob(void (Admob::*operation)()) {
    if (Admob* admob = Admob::instance.get()) {
        (admob->*operation)();
    }
}

void AdmobAds::showRewardedVideo() {
    toAdmob(&Admob::ShowRewardBasedVideo);
}

void AdmobAds::showAdmobBanner() {
    toAdmob(&Admob::ShowBanner);
}

void AdmobAds::hideAdmobBanner() {
    toAdmob(&Admob::HideBanner);
}

void AdmobAds::hideBannerAdmob() {
    toAdmob(&Admob::hideBannerAdmob);
}

void AdmobAds::showBannerAdmob() {
    if (Admob* admob = Admob::instance.get(); admob != nullptr && admob->bannerView) {
        admob->showBannerAdmob();
    }
}

void AdmobAds::ShowMediationTestSuite() {
    runOnUiThread();
}

void AdmobAds::runOnUiThread() {
    auto* ads = engine::Service<engine::platform::AdsSdk>::find();
    if (ads == nullptr) {
        engine::Log::error("AdmobAds: no ads SDK runs, so there is no mediation test suite");
        return;
    }
    ads->showMediationTestSuite(engine::platform::AdRequest::Builder().build(),
                                [self = engine::Ref<AdmobAds>(this)] {
                                    engine::Engine::mainThread().post([self] {
                                        if (AdmobAds* ads = self.get()) {
                                            ads->HandleMeditionTestSuiteDismissed();
                                        }
                                    });
                                });
}

void AdmobAds::HandleMeditionTestSuiteDismissed() {
    engine::Log::info("HandleMeditionTestSuiteDismissed event");
}

engine::Sequence AdmobAds::getPrivatePolicy(PolicyCallback received) {
    const auto network = Tools::askInternetNetwork();
    // By reference, as a condition must own nothing (engine/sequence/Sequence.h).
    co_await engine::waitUntil([&network] { return network->ready(); });
    if (!network->available()) {
        co_return;
    }
    const std::shared_ptr<const engine::platform::WebRequest> request = askForPrivatePolicy();
    if (request == nullptr) {
        co_return;
    }
    co_await engine::waitUntil([&request] { return request->done(); });
    if (request->result().ok && received) {
        received(request->result().body);
    }
}

void AdmobAds::fetchPrivatePolicy(PolicyCallback received) {
    startSequence("getPrivatePolicy", getPrivatePolicy(std::move(received)));
}

void AdmobAds::visitOperations(engine::OperationVisitor& ops) {
    ops("ShowInterstitial", [this] { ShowInterstitial(); });
    ops("showRewardedVideo", [this] { showRewardedVideo(); });
    ops("showAdmobBanner", [this] { showAdmobBanner(); });
    ops("hideAdmobBanner", [this] { hideAdmobBanner(); });
    ops("hideBannerAdmob", [this] { hideBannerAdmob(); });
    ops("showBannerAdmob", [this] { showBannerAdmob(); });
    ops("ShowMediationTestSuite", [this] { ShowMediationTestSuite(); });
    ops("getPrivatePolicy", [this] { fetchPrivatePolicy({}); });
}

} // namespace game
