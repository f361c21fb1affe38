// The mobile ads SDK as the game sees it: banners anchored at a corner at the adaptive size,
// interstitials, the single rewarded-video object, and the mediation test suite. Game code
// makes an ad, loads it with a request, shows it when it is loaded; the SDK answers through the
// ad's events on a thread of its own (the game's ad wrapper takes them to the frame thread).
//
// This class keeps the book every backend shares: each ad's kind, unit, phase, placement and
// last request, and which loads are waiting for the network. A backend answers loads (after a
// latency, by its fill rate, or never: the recording backend waits for a test), delivers
// events on its thread, and draws what is shown. Tests and the automation driver read the book
// and stand in for the network and the player (`answerLoad`, `close`, `finishVideo`).
//
// Thread safety: every call may be made from any thread; the game makes its calls on the frame
// thread. No event is raised while the book is locked, so a handler may call back in.
#pragma once

#include "engine/platform/AdRequest.h"
#include "engine/platform/AdsSettings.h"
#include "engine/platform/AdTypes.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace engine::platform {

enum class AdPhase { Created, Loading, Loaded, FailedToLoad, Showing, Closed };
std::string_view toString(AdPhase phase);

// One ad as the book holds it.
struct AdState {
    AdId id;
    AdKind kind = AdKind::Banner;
    std::string unitId;
    AdPhase phase = AdPhase::Created;
    // Banners: shown unless hidden (a banner shows itself once loaded, as the SDK's do).
    bool visible = true;
    AdPosition position = AdPosition::Top;
    AdSize size;
    // The latest load's request, and why the latest load failed.
    std::optional<AdRequest> request;
    std::string failure;
    int loads = 0;
    int rewardsGranted = 0;
    // Increases with every load; a backend's late answer to an earlier load is ignored.
    std::uint64_t loadSerial = 0;
};

class AdsSdk {
public:
    explicit AdsSdk(AdsSettings settings) : m_settings(std::move(settings)) {}
    virtual ~AdsSdk() = default;
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // The ad network's identifiers (application, units) and the backend's behaviour, from the
    // services configuration.
    const AdsSettings& settings() const { return m_settings; }
    // Screen pixels per density-independent pixel.
    virtual float deviceScale() const = 0;
    // The screen in density-independent pixels, for the adaptive banner.
    virtual AdSize screenSize() const = 0;
    AdSize anchoredAdaptiveBannerSize(int width) const;

    AdId createBanner(std::string unitId, AdSize size, AdPosition position, AdEvents events);
    AdId createInterstitial(std::string unitId, AdEvents events);
    // The SDK's single rewarded-video object: the same id on every call.
    AdId rewardedVideo();
    void setRewardedVideoEvents(AdEvents events);
    // Banners and interstitials load with their own unit; the rewarded video names its unit
    // with each load. An unknown or destroyed id is ignored.
    void load(AdId ad, const AdRequest& request);
    void loadRewardedVideo(const AdRequest& request, std::string unitId);
    bool isLoaded(AdId ad) const;
    // Banners: shown or hidden. Interstitials and the rewarded video: shown full screen when
    // loaded (a show before that is ignored, with a warning, as SDKs do).
    void show(AdId ad);
    void hide(AdId ad);
    // Gone for good; the rewarded video is never destroyed.
    void destroy(AdId ad);
    // An overlay listing every ad and its state; `dismissed` is raised when it is closed.
    void showMediationTestSuite(const AdRequest& request, std::function<void()> dismissed);

    // The book, in the order the ads were made.
    std::vector<AdState> ads() const;
    std::optional<AdState> ad(AdId id) const;
    bool testSuiteShown() const;
    // While held, loads wait for answerLoad instead of the backend's own answer.
    void holdLoads(bool held);
    bool loadsHeld() const;
    // Answers the oldest waiting load of that kind, as the network would: filled, or failed
    // with the reason. False when none waits.
    bool answerLoad(AdKind kind, bool filled, const std::string& reason = "No fill");
    // Closes the full-screen ad of that kind shown now, as its close button would; false when
    // none is shown.
    bool close(AdKind kind);
    bool closeTestSuite();
    // The rewarded video shown now has played to its end: its reward is granted. False when
    // none is shown or it has granted its reward already.
    bool finishVideo();
    // The player tapped the ad and left the app for what it advertises.
    void leaveApplication(AdId ad);

protected:
    // The game has made an ad, loaded one or asked for the test suite, on the frame thread: a
    // backend that draws makes ready to.
    virtual void present() {}
    // A load has started: the backend answers it (answer) when it will, or leaves it waiting.
    virtual void startLoad(const AdState& ad) = 0;
    // Raises an event on the SDK's thread.
    virtual void deliver(std::function<void()> event) = 0;
    // The backend's own answer to the load of that serial; ignored when that load is no longer
    // the one waiting.
    void answer(AdId ad, std::uint64_t loadSerial, bool filled, const std::string& reason);

private:
    struct Entry {
        AdState state;
        AdEvents events;
        // A rewarded video shown and not yet played to its end.
        bool rewardDue = false;
    };
    using Lock = std::unique_lock<std::mutex>;
    AdId add(AdState state, AdEvents events);
    Entry* find(AdId id);
    // Each lets go of the lock: the event is raised unlocked, and nothing of the book may be
    // touched after.
    void settle(Lock& lock, Entry& entry, bool filled, const std::string& reason);
    void raise(Lock& lock, std::function<void()> event);

    AdsSettings m_settings;
    mutable std::mutex m_mutex;
    std::map<std::uint64_t, Entry> m_ads;
    std::uint64_t m_nextId = 1;
    std::uint64_t m_nextSerial = 1;
    AdId m_rewarded;
    bool m_held = false;
    bool m_suiteShown = false;
    std::function<void()> m_suiteDismissed;
};

} // namespace engine::platform
