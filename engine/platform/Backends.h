// The platform's services of one run, one backend each: the desktop's (SDL) for the app, the
// null ones (nothing but what they are given, and a record of what was asked) for tests and
// tools. The host picks them once, at start-up (engine/host/ChooseBackends.h). The services
// that game code calls are installed as the running ones (engine/base/Service.h) for as long
// as the set lives. docs/platform.md says what each interface asks of a platform.
#pragma once

#include "engine/base/Service.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AudioDeviceChoice.h"
#include "engine/platform/ConnectivityProbe.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/InstalledPackages.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/ServicesConfig.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibrator.h"
#include "engine/platform/WebRequests.h"

#include <memory>

namespace engine::platform {

struct Backends {
    std::unique_ptr<EventPump> events;
    std::unique_ptr<SystemInfo> system;
    Installed<DataFolder> data;
    std::unique_ptr<AudioDeviceChoice> audio;
    Installed<UrlOpener> urls;
    // Where the app store's pages are, for the game's links to the maker's other apps.
    Installed<StoreSettings> store;
    Installed<Vibrator> vibrator;
    Installed<InstalledPackages> packages;
    // Its events arrive on a thread of its own and its ads are drawn in the engine's world.
    Installed<AdsSdk> ads;
    // Where the maker's own web server is, for the game's requests to it.
    Installed<MakerSettings> maker;
    // The network's services, each installed as the running one (engine::service<Analytics>()),
    // since game code made by scene files has no other way to them. Each may use those
    // above it, so they go in the reverse order.
    Installed<WebRequests> web;
    Installed<ConnectivityProbe> probe;
    Installed<RemoteConfig> remoteConfig;
    Installed<Analytics> analytics;

    // Ends what must not outlive the engine (Host::run): the network's services, their workers
    // with them, last made first, so that a request finishing late finds nothing it reports to
    // gone; then the ads, whose events could otherwise reach a world that has ended.
    void endBeforeEngine() {
        analytics.reset();
        remoteConfig.reset();
        probe.reset();
        web.reset();
        ads.reset();
    }
};

} // namespace engine::platform
