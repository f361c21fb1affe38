/*
 * Keeps a mutex-guarded map of ads and moves each through its phases, while a derived backend
 * supplies the network, the drawing and the event thread. A load marks its entry Loading, stamps
 * it with a fresh serial and goes to startLoad; answer and answerLoad both end in settle, which
 * records the outcome. show, close and finishVideo take a loaded full-screen ad on from there.
 * Events leave through raise, which unlocks before calling deliver, so entry pointers and
 * references are good only until that call. The mutex is not recursive, so backend hooks also run
 * with it free.
 */
#include "engine/platform/AdsSdk.h"

#include "engine/log/Log.h"

namespace engine::platform {

std::string_view toString(AdPhase phase) {
    switch (phase) {
    case AdPhase::Created:
        return "created";
    case AdPhase::Loading:
        return "loading";
    case AdPhase::Loaded:
        return "loaded";
    case AdPhase::FailedToLoad:
        return "failed";
    case AdPhase::Showing:
        return "showing";
    case AdPhase::Closed:
        return "closed";
    }
    return "created";
}

AdSize AdsSdk::anchoredAdaptiveBannerSize(int width) const {
    // The qualifier picks the free function; unqualified, the name would find this one-argument
    // member instead.
    return platform::anchoredAdaptiveBannerSize(width, screenSize().height);
}

AdId AdsSdk::add(AdState state, AdEvents events) {
    AdId id;
    {
        const Lock lock(m_mutex);
        id = AdId{m_nextId++};
        state.id = id;
        m_ads.emplace(id.value, Entry{std::move(state), std::move(events)});
    }
    present();
    return id;
}

AdsSdk::Entry* AdsSdk::find(AdId id) {
    const auto found = m_ads.find(id.value);
    return found == m_ads.end() ? nullptr : &found->second;
}

AdId AdsSdk::createBanner(std::string unitId, AdSize size, AdPosition position, AdEvents events) {
    return add(
        {.kind = AdKind::Banner, .unitId = std::move(unitId), .position = position, .size = size},
        std::move(events));
}

AdId AdsSdk::createInterstitial(std::string unitId, AdEvents events) {
    return add({.kind = AdKind::Interstitial, .unitId = std::move(unitId)}, std::move(events));
}

AdId AdsSdk::rewardedVideo() {
    {
        // Released before add, which locks the same mutex.
        const Lock lock(m_mutex);
        if (m_rewarded) {
            return m_rewarded;
        }
    }
    const AdId made = add({.kind = AdKind::Rewarded}, {});
    const Lock lock(m_mutex);
    m_rewarded = made;
    return m_rewarded;
}

void AdsSdk::setRewardedVideoEvents(AdEvents events) {
    const AdId video = rewardedVideo();
    const Lock lock(m_mutex);
    find(video)->events = std::move(events);
}

void AdsSdk::load(AdId ad, const AdRequest& request) {
    Lock lock(m_mutex);
    Entry* entry = find(ad);
    if (entry == nullptr) {
        Log::warning("Ads: a load of ad {}, which does not exist", ad.value);
        return;
    }
    AdState& state = entry->state;
    state.phase = AdPhase::Loading;
    state.request = request;
    state.failure.clear();
    ++state.loads;
    // A reload overwrites the serial: after loads with serials 4 and 5, an answer carrying 4 no
    // longer matches and is dropped in answer.
    state.loadSerial = m_nextSerial++;
    // Copied, with m_held, before the unlock: another thread may destroy the ad afterwards and
    // leave the reference dangling.
    const AdState started = state;
    const bool held = m_held;
    lock.unlock();
    Log::info("Ads: loading the {} of unit '{}'", toString(started.kind), started.unitId);
    present();
    // A held load stays Loading, and lifting the hold does not start it; it takes answerLoad or a
    // new load.
    if (!held) {
        startLoad(started);
    }
}

void AdsSdk::loadRewardedVideo(const AdRequest& request, std::string unitId) {
    const AdId video = rewardedVideo();
    {
        const Lock lock(m_mutex);
        // The unit must be in the entry before load, which copies the state it hands to startLoad.
        find(video)->state.unitId = std::move(unitId);
    }
    load(video, request);
}

bool AdsSdk::isLoaded(AdId ad) const {
    const Lock lock(m_mutex);
    const Entry* entry = const_cast<AdsSdk*>(this)->find(ad);
    return entry != nullptr && entry->state.phase == AdPhase::Loaded;
}

void AdsSdk::show(AdId ad) {
    Lock lock(m_mutex);
    Entry* entry = find(ad);
    if (entry == nullptr) {
        return;
    }
    AdState& state = entry->state;
    // A banner never enters Showing: only its flag changes, however far its load has got, and no
    // event is raised.
    if (state.kind == AdKind::Banner) {
        state.visible = true;
        return;
    }
    if (state.phase != AdPhase::Loaded) {
        Log::warning("Ads: the {} of unit '{}' is not loaded, so it is not shown",
                     toString(state.kind), state.unitId);
        return;
    }
    state.phase = AdPhase::Showing;
    entry->rewardDue = state.kind == AdKind::Rewarded;
    raise(lock, entry->events.opening);
}

void AdsSdk::hide(AdId ad) {
    const Lock lock(m_mutex);
    if (Entry* entry = find(ad); entry != nullptr && entry->state.kind == AdKind::Banner) {
        entry->state.visible = false;
    }
}

void AdsSdk::destroy(AdId ad) {
    const Lock lock(m_mutex);
    // The rewarded entry must stay: setRewardedVideoEvents and loadRewardedVideo dereference what
    // find gives them without a check. Erasing an unknown id does nothing.
    if (ad != m_rewarded) {
        m_ads.erase(ad.value);
    }
}

void AdsSdk::showMediationTestSuite(const AdRequest&, std::function<void()> dismissed) {
    {
        const Lock lock(m_mutex);
        m_suiteShown = true;
        m_suiteDismissed = std::move(dismissed);
    }
    present();
}

std::vector<AdState> AdsSdk::ads() const {
    const Lock lock(m_mutex);
    std::vector<AdState> all;
    all.reserve(m_ads.size());
    for (const auto& [id, entry] : m_ads) {
        all.push_back(entry.state);
    }
    return all;
}

std::optional<AdState> AdsSdk::ad(AdId id) const {
    const Lock lock(m_mutex);
    const Entry* entry = const_cast<AdsSdk*>(this)->find(id);
    return entry == nullptr ? std::nullopt : std::optional<AdState>(entry->state);
}

bool AdsSdk::testSuiteShown() const {
    const Lock lock(m_mutex);
    return m_suiteShown;
}

void AdsSdk::holdLoads(bool held) {
    const Lock lock(m_mutex);
    m_held = held;
}

bool AdsSdk::loadsHeld() const {
    const Lock lock(m_mutex);
    return m_held;
}

bool AdsSdk::answerLoad(AdKind kind, bool filled, const std::string& reason) {
    Lock lock(m_mutex);
    Entry* oldest = nullptr;
    for (auto& [id, entry] : m_ads) {
        const AdState& state = entry.state;
        // The map is in order of making, not of loading, so serials decide: if ad 2 loaded with
        // serial 1 and ad 1 with serial 2, ad 2 is answered first.
        if (state.kind == kind && state.phase == AdPhase::Loading &&
            (oldest == nullptr || state.loadSerial < oldest->state.loadSerial)) {
            oldest = &entry;
        }
    }
    if (oldest == nullptr) {
        return false;
    }
    settle(lock, *oldest, filled, reason);
    return true;
}

void AdsSdk::answer(AdId ad, std::uint64_t loadSerial, bool filled, const std::string& reason) {
    Lock lock(m_mutex);
    Entry* entry = find(ad);
    if (entry != nullptr && entry->state.phase == AdPhase::Loading &&
        entry->state.loadSerial == loadSerial) {
        settle(lock, *entry, filled, reason);
    }
}

void AdsSdk::settle(Lock& lock, Entry& entry, bool filled, const std::string& reason) {
    AdState& state = entry.state;
    state.phase = filled ? AdPhase::Loaded : AdPhase::FailedToLoad;
    state.failure = filled ? "" : reason;
    Log::info("Ads: the {} of unit '{}' {}", toString(state.kind), state.unitId,
              filled ? "is loaded" : "failed to load: " + reason);
    if (filled) {
        raise(lock, entry.events.loaded);
    } else if (entry.events.failedToLoad) {
        raise(lock, [event = entry.events.failedToLoad, reason] { event(reason); });
    }
}

bool AdsSdk::close(AdKind kind) {
    Lock lock(m_mutex);
    for (auto& [id, entry] : m_ads) {
        if (entry.state.kind == kind && entry.state.phase == AdPhase::Showing) {
            entry.state.phase = AdPhase::Closed;
            // The return must follow at once: the map may change after raise has unlocked, so the
            // loop cannot go on.
            raise(lock, entry.events.closed);
            return true;
        }
    }
    return false;
}

bool AdsSdk::closeTestSuite() {
    Lock lock(m_mutex);
    if (!m_suiteShown) {
        return false;
    }
    m_suiteShown = false;
    // The exchange empties the member under the lock, so the callback is raised for one closing
    // only.
    raise(lock, std::exchange(m_suiteDismissed, {}));
    return true;
}

bool AdsSdk::finishVideo() {
    Lock lock(m_mutex);
    Entry* video = find(m_rewarded);
    if (video == nullptr || video->state.phase != AdPhase::Showing || !video->rewardDue) {
        return false;
    }
    // Cleared before raising, so a second call in the same showing returns false; the phase stays
    // Showing until close.
    video->rewardDue = false;
    ++video->state.rewardsGranted;
    if (video->events.rewarded) {
        raise(lock,
              [event = video->events.rewarded, reward = m_settings.reward] { event(reward); });
    }
    return true;
}

void AdsSdk::leaveApplication(AdId ad) {
    Lock lock(m_mutex);
    if (Entry* entry = find(ad); entry != nullptr) {
        raise(lock, entry->events.leftApplication);
    }
}

// The event is taken by value, so it is copied out of the entry while the lock is still held. An
// empty one still unlocks.
void AdsSdk::raise(Lock& lock, std::function<void()> event) {
    lock.unlock();
    if (event) {
        deliver(std::move(event));
    }
}

} // namespace engine::platform
