/*
 * Requests, shows and ends the ads through whichever SDK ads() returns, and counts calls to decide
 * when an interstitial is due. awake settles which copy is the shared instance and gives ads()
 * something to return, after which start makes the requests that the configured units allow.
 * Events come back as closures posted to the frame thread, which look the component up again
 * before they call a handler. The rewarded video's closed, left and failed handlers ask for the
 * next video, while the interstitial's handlers only end the ad they are given. The stored no-ads
 * value is read afresh at each check, so a purchase takes effect without a restart.
 */
#include "game/monetisation/Admob.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/base/Service.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/null/RecordingAdNetwork.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Preferences.h"
#include "game/monetisation/GameData.h"

#include <memory>

namespace game {

using engine::platform::AdEvents;
using engine::platform::AdId;
using engine::platform::AdPosition;
using engine::platform::AdRequest;
using engine::platform::AdReward;
using engine::platform::AdsSdk;

// Both are defined here because the header only forward-declares AdsSdk, and destroying the
// unique_ptr member needs the complete type.
Admob::Admob() = default;
Admob::~Admob() = default;

void Admob::Init() {
    if (instance) {
        return;
    }
    engine::GameObject& object = engine::Engine::world().createObject("[Admob]");
    object.addComponent<Admob>();
}

void Admob::awake() {
    // A second copy removes its own object and leaves the shared reference on the first one. start
    // repeats the test, as it may still be called on a copy that is waiting to be destroyed.
    if (instance && instance.get() != this) {
        world().destroy(gameObject());
        return;
    }
    instance = engine::Ref<Admob>(this);
    world().dontDestroyOnLoad(gameObject());
    // ads() dereferences m_unserved when it finds no running SDK, so the substitute has to be made
    // here, before start or a caller makes the first request.
    if (engine::Service<AdsSdk>::find() == nullptr) {
        engine::Log::error("Admob: no ads SDK runs, so no ad will ever load");
        m_unserved = std::make_unique<engine::platform::RecordingAdNetwork>();
    }
}

void Admob::start() {
    // A copy on its way out starts nothing.
    if (instance.get() != this) {
        return;
    }
    engine::Log::info("START-Admob");
    if (!GameData::ADMOB_ANDROID_INTERSTICIAL_ID().empty() ||
        !GameData::ADMOB_IOS_INTERSTICIAL_ID().empty()) {
        RequestInterstitial();
    }
    // All three conditions must hold. SHOW_BANNER_ON_INIT is false in GameData, so start requests
    // no banner itself; the start-up banner comes from AdmobAds through ShowBanner.
    if ((!GameData::ADMOB_ANDROID_BANNER_ID().empty() ||
         !GameData::ADMOB_IOS_BANNER_ID().empty()) &&
        storedNoAds() == 0 && GameData::SHOW_BANNER_ON_INIT) {
        RequestBanner();
    }
    if (!GameData::ADMOB_ANDROID_VIDEO_ID().empty() || !GameData::ADMOB_IOS_VIDEO_ID().empty()) {
        // The order matters: RequestRewardBasedVideo gives up while the id is unset, and the
        // events must be in place before the first load can answer.
        rewardBasedVideo = ads().rewardedVideo();
        ads().setRewardedVideoEvents(
            {.failedToLoad = onFrameThreadFailure(&Admob::HandleRewardBasedVideoFailedToLoad),
             .closed = onFrameThread(&Admob::HandleRewardBasedVideoClosed),
             .leftApplication = onFrameThread(&Admob::HandleRewardBasedVideoLeftApplication),
             .rewarded = [self = engine::Ref<Admob>(this)](const AdReward& reward) {
                 // The reward is captured by value, because the reference the SDK passes may be
                 // gone by the time the frame thread runs this.
                 engine::Engine::mainThread().post([self, reward] {
                     if (Admob* admob = self.get()) {
                         admob->HandleRewardBasedVideoRewarded(reward);
                     }
                 });
             }});
        RequestRewardBasedVideo();
    }
}

AdsSdk& Admob::ads() const {
    // The SDK is looked up on every call and takes precedence over m_unserved, so no pointer to it
    // is held between calls.
    AdsSdk* running = engine::Service<AdsSdk>::find();
    return running != nullptr ? *running : *m_unserved;
}

int Admob::storedNoAds() {
    return engine::Engine::prefs().getInt(NO_ADS_KEY);
}

std::function<void()> Admob::onFrameThread(void (Admob::*handler)()) {
    // The outer closure only hands on its captured copies; the reference is resolved in the inner
    // one, so the test for a live component and the handler's call happen together on the frame
    // thread.
    return [self = engine::Ref<Admob>(this), handler] {
        engine::Engine::mainThread().post([self, handler] {
            if (Admob* admob = self.get()) {
                (admob->*handler)();
            }
        });
    };
}

std::function<void(const std::string&)> Admob::onFrameThreadFailure(void (Admob::*handler)()) {
    // The error text is dropped here, as the handlers take no argument. Going through
    // onFrameThread gives failures the same change of thread as the other events.
    return [raise = onFrameThread(handler)](const std::string&) {
        raise();
    };
}

AdRequest Admob::CreateAdRequest() {
    return AdRequest::Builder()
        .addTestDevice("SIMULATOR")
        .addKeyword("game")
        .setGender(engine::platform::AdGender::Unknown)
        .tagForChildDirectedTreatment(GameData::ADMOB_TAG_FOR_CHILD)
        .addExtra("color_bg", "9B30FF")
        .build();
}

// The events name the ad they come from, known only once it is made: the handlers run on the
// frame thread, after `made` is set.
void Admob::RequestInterstitial() {
    // The closures have to be passed in before createInterstitial returns the id, so they share a
    // cell that is filled afterwards. Each request has its own cell: if ad 2 is requested before
    // ad 1 closes, the member holds 2 while ad 1's events still say 1. This relies on the method
    // itself running on the frame thread, where no queued handler can run before the cell is set.
    auto made = std::make_shared<AdId>();
    auto about = [self = engine::Ref<Admob>(this), made](void (Admob::*handler)(AdId)) {
        return [self, made, handler] {
            engine::Engine::mainThread().post([self, made, handler] {
                if (Admob* admob = self.get()) {
                    (admob->*handler)(*made);
                }
            });
        };
    };
    interstitial = ads().createInterstitial(
        GameData::ADMOB_ANDROID_INTERSTICIAL_ID(),
        {.failedToLoad = [raise = about(&Admob::HandleInterstitialFailedToLoad)](
                             const std::string&) { raise(); },
         .closed = about(&Admob::HandleInterstitialClosed)});
    *made = interstitial;
    ads().load(interstitial, CreateAdRequest());
    engine::Log::info("INSTERSTISIAL- REQUEST");
}

void Admob::RequestBanner() {
    AdsSdk& sdk = ads();
    // The adaptive size is asked for in density-independent units, not pixels: a screen 1080
    // pixels wide at a scale of 2.625 gives 411.4, cut to 411.
    const int width =
        static_cast<int>(static_cast<float>(engine::Screen::width()) / sdk.deviceScale());
    bannerView = sdk.createBanner(GameData::ADMOB_ANDROID_BANNER_ID(),
                                  sdk.anchoredAdaptiveBannerSize(width), AdPosition::TopRight, {});
    sdk.load(bannerView, CreateAdRequest());
}

void Admob::RequestRewardBasedVideo() {
    // start sets this id only when a video unit is configured, so without one a request ends here
    // and never reaches the SDK.
    if (!rewardBasedVideo) {
        engine::Log::error("Admob: no rewarded video is set up, as this build has no video unit");
        return;
    }
    ads().loadRewardedVideo(CreateAdRequest(), GameData::ADMOB_ANDROID_VIDEO_ID());
}

void Admob::DestroyInterstitial() {
    endInterstitial(interstitial);
}

// The ad comes as a parameter because an event may concern an older one than the member holds.
// When the no-ads value is set during this run, ActiveNoAds destroys the current interstitial
// itself.
void Admob::endInterstitial(AdId ad) {
    if (storedNoAds() == 0) {
        ads().destroy(ad);
    }
}

void Admob::ShowInterstitial(int increment) {
    times += increment;
    engine::Log::info("INSTERSTISIAL- PRE-PRE-ADMOB");
    // With a cadence of 4 and an increment of 1, the first three calls stop here and the fourth
    // goes on. If no ad is loaded then, the count stays at 4 and the fifth call tries again with
    // 5.
    if (times < timesToShowInterstitial) {
        return;
    }
    engine::Log::info("INSTERSTISIAL- PRE-aDMOB");
    if (!interstitial || !ads().isLoaded(interstitial)) {
        engine::Log::info("Interstitial is not ready yet.");
        return;
    }
    engine::Log::info("INSTERSTISIAL-admob");
    ads().show(interstitial);
    // The count is cleared only after a show, and any excess is lost: an increment of 6 at a
    // cadence of 4 leaves 0, not 2.
    times = 0;
    ++intertitialCounterTotal;
    // Milestones are logged at 5, 10, 15, 20 and 25 shows, the first as intertitial_5; the
    // thirtieth show logs nothing.
    if (intertitialCounterTotal % 5 == 0 && intertitialCounterTotal <= 25) {
        if (auto* analytics = engine::Service<engine::platform::Analytics>::find()) {
            const std::string milestone = "intertitial_" + std::to_string(intertitialCounterTotal);
            analytics->logEvent(milestone, {{milestone, 1}});
        }
    }
}

void Admob::HandleInterstitialFailedToLoad(AdId ad) {
    endInterstitial(ad);
}

void Admob::HandleInterstitialClosed(AdId ad) {
    endInterstitial(ad);
}

void Admob::ShowBanner() {
    if (storedNoAds() != 0) {
        return;
    }
    engine::Log::info("Show Banner.");
    // RequestBanner replaces bannerView, so the show below acts on the new banner. To bring back a
    // banner that is merely hidden, showBannerAdmob does it without another request.
    RequestBanner();
    ads().show(bannerView);
}

void Admob::HideBanner() {
    if (storedNoAds() != 0 || !bannerView) {
        return;
    }
    engine::Log::info("Hide Banner.");
    ads().hide(bannerView);
    ads().destroy(bannerView);
}

// Unlike HideBanner this destroys nothing, so showBannerAdmob can show the same banner again.
void Admob::hideBannerAdmob() {
    if (bannerView) {
        ads().hide(bannerView);
        engine::Log::info("Hide");
    }
}

void Admob::showBannerAdmob() {
    if (bannerView) {
        ads().show(bannerView);
    }
}

void Admob::setTimesToShowInterstitial(int timesToShow) {
    // The test uses the value as given, before it is raised to the minimum: 4 requests an ad and
    // sets 4, while 0 requests nothing and sets 1. The calls counted so far are kept, so a lower
    // cadence may be met at the very next call.
    if (timesToShow >= 1) {
        RequestInterstitial();
    }
    timesToShowInterstitial = std::max(timesToShow, 1);
}

void Admob::ActiveNoAds() {
    engine::Engine::prefs().setInt(NO_ADS_KEY, 1);
    if (bannerView) {
        ads().hide(bannerView);
        ads().destroy(bannerView);
    }
    if (interstitial) {
        // Destroyed directly, because endInterstitial does nothing now that the stored value is 1.
        ads().destroy(interstitial);
    }
}

bool Admob::noAdsIsActive() const {
    return storedNoAds() == 1;
}

void Admob::ShowRewardBasedVideo() {
    // When no video is ready nothing happens and the caller is not told; rewardBasedVideoIsLoaded
    // answers that beforehand.
    if (rewardBasedVideoIsLoaded()) {
        ads().show(rewardBasedVideo);
    }
}

bool Admob::rewardBasedVideoIsLoaded() const {
    // The id is tested first, so the SDK is not asked about a video that start never set up.
    return rewardBasedVideo && ads().isLoaded(rewardBasedVideo);
}

void Admob::HandleRewardBasedVideoRewarded(const AdReward& reward) {
    engine::Log::info("HandleRewardBasedVideoRewarded event received for {} {}", reward.amount,
                      reward.type);
    // The callback is optional. The next video is not requested here but when this one closes.
    if (onAdRewardedCallback) {
        onAdRewardedCallback(reward.type, reward.amount);
    }
}

void Admob::HandleRewardBasedVideoClosed() {
    // A rewarded video serves for one showing, so the next is requested as soon as this one
    // closes.
    RequestRewardBasedVideo();
    engine::Log::info("HandleRewardBasedVideoClosed");
}

void Admob::HandleRewardBasedVideoLeftApplication() {
    RequestRewardBasedVideo();
    engine::Log::info("HandleRewardBasedVideoLeftApplication");
}

void Admob::HandleRewardBasedVideoFailedToLoad() {
    RequestRewardBasedVideo();
    engine::Log::info("HandleRewardBasedVideoFailedToLoad");
}

void Admob::setOnAdRewardedCallback(AdmobCallback callback) {
    // There is a single slot: a new callback replaces the earlier one, and an empty one turns the
    // notice off.
    onAdRewardedCallback = std::move(callback);
}

void Admob::visitLiveState(engine::LiveStateVisitor& live) const {
    Behaviour::visitLiveState(live);
    live("timesToShowInterstitial", timesToShowInterstitial);
    live("times", times);
    live("intertitialCounterTotal", intertitialCounterTotal);
    live("noAdsIsActive", noAdsIsActive());
    live("rewardBasedVideoIsLoaded", rewardBasedVideoIsLoaded());
}

void Admob::visitOperations(engine::OperationVisitor& ops) {
    ops("ShowInterstitial", [this](int increment) { ShowInterstitial(increment); });
    ops("ShowBanner", [this] { ShowBanner(); });
    ops("HideBanner", [this] { HideBanner(); });
    ops("hideBannerAdmob", [this] { hideBannerAdmob(); });
    ops("showBannerAdmob", [this] { showBannerAdmob(); });
    ops("setTimesToShowInterstitial",
        [this](int timesToShow) { setTimesToShowInterstitial(timesToShow); });
    ops("ActiveNoAds", [this] { ActiveNoAds(); });
    ops("ShowRewardBasedVideo", [this] { ShowRewardBasedVideo(); });
}

} // namespace game
