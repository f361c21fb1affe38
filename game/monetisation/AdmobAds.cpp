/*
 * Brings the ad wrapper up once and then relays commands to it. awake settles the single instance,
 * and start runs loadAdmob, which must create the wrapper before it sets the cadence and asks for
 * the banner. Later commands look Admob::instance up on each call and do nothing while there is
 * none. The mediation suite and the privacy policy bypass the wrapper and use the engine's
 * services directly, with their answers arriving in later frames.
 */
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

void AdmobAds::Init() {
    if (instance) {
        return;
    }
    engine::Engine::world().createObject("[MainModel]").addComponent<AdmobAds>();
}

void AdmobAds::awake() {
    // The first copy keeps the shared reference; a later one destroys its own object and, through
    // the same test in start, never runs loadAdmob.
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
    // The instance is used without a test, so this relies on Admob::awake having set it by the
    // time Init returns. The cadence given is 4, and being at least 1 it also makes Admob request
    // an interstitial.
    Admob::instance->setTimesToShowInterstitial(GameData::TIMES_TO_INTERSTITIAL);
    showAdmobBanner();
    // Nothing follows this wait; a co_await is what makes the function a coroutine, as its return
    // type needs.
    co_await engine::nextFrame();
}

void AdmobAds::ShowInterstitial() {
    engine::Log::info("INSTERSTISIAL");
    if (Admob* admob = Admob::instance.get()) {
        // Each call counts as 1, so at the cadence of 4 set in loadAdmob the fourth call is the
        // first that can show an ad.
        admob->ShowInterstitial(1);
    }
}

// Serves the operations without arguments; ShowInterstitial passes a count, so it does its own
// lookup.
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
    // The suite needs a running SDK: Admob's own substitute is not used here, and without an SDK
    // the call ends with a logged error.
    auto* ads = engine::Service<engine::platform::AdsSdk>::find();
    if (ads == nullptr) {
        engine::Log::error("AdmobAds: no ads SDK runs, so there is no mediation test suite");
        return;
    }
    ads->showMediationTestSuite(engine::platform::AdRequest::Builder().build(),
                                [self = engine::Ref<AdmobAds>(this)] {
                                    // The dismissal is posted to the frame thread, and the
                                    // component is looked up again there, since it may be gone by
                                    // the time the suite closes.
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

// The callback is taken by value, so the coroutine keeps its own copy across the waits and the
// caller's may go away meanwhile.
engine::Sequence AdmobAds::getPrivatePolicy(PolicyCallback received) {
    // The waits' conditions capture plain pointers, not the owners (see waitUntil): captured
    // shared_ptrs freed the answer and the request, the policy's text with it, too early.
    const auto network = Tools::askInternetNetwork();
    // The owner is a local of the coroutine and lives until it ends, so this plain pointer stays
    // valid for the whole wait.
    const engine::platform::ConnectivityAnswer* answer = network.get();
    co_await engine::waitUntil([answer] { return answer->ready(); });
    // Both services are looked up after the first wait and last used before the second, so neither
    // pointer has to stay valid across frames.
    auto* web = engine::Service<engine::platform::WebRequests>::find();
    auto* maker = engine::Service<engine::platform::MakerSettings>::find();
    if (!network->available() || web == nullptr || maker == nullptr) {
        co_return;
    }
    const auto request = web->send({.url = maker->webServer + "/assets/privacy-policy.txt"});
    const engine::platform::WebRequest* pending = request.get();
    co_await engine::waitUntil([pending] { return pending->done(); });
    // With an empty callback the request is still sent, but its text is dropped.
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
    // This operation passes an empty callback, so it exercises the download without delivering the
    // text.
    ops("getPrivatePolicy", [this] { fetchPrivatePolicy({}); });
}

} // namespace game
