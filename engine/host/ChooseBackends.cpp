/*
 * Builds one complete Backends value from the options, for either the null set or the platform's
 * own. The preprocessor leaves a single platformBackends in a build, the browser's or the
 * desktop's, and chooseBackends decides at run time between that one and nullBackends. A platform
 * function fills the parts that differ by platform and then calls addShared for the rest. That
 * order is fixed, because addShared builds on the web requests and data folder already in the set.
 */
#include "engine/host/ChooseBackends.h"

#include "engine/houseads/HouseAdNetwork.h"
#include "engine/platform/desktop/FileAnalytics.h"
#include "engine/platform/desktop/HttpConnectivityProbe.h"
#include "engine/platform/desktop/HttpRemoteConfig.h"
#include "engine/platform/desktop/SdlEventPump.h"
#include "engine/platform/null/ListedPackages.h"
#include "engine/platform/null/NullAnalytics.h"
#include "engine/platform/null/NullAudioDeviceChoice.h"
#include "engine/platform/null/NullConnectivityProbe.h"
#include "engine/platform/null/NullDataFolder.h"
#include "engine/platform/null/NullEventPump.h"
#include "engine/platform/null/NullRemoteConfig.h"
#include "engine/platform/null/NullSystemInfo.h"
#include "engine/platform/null/NullWebRequests.h"
#include "engine/platform/null/RecordingAdNetwork.h"
#include "engine/platform/null/RecordingUrlOpener.h"
#include "engine/platform/null/RecordingVibrator.h"

#if defined(__EMSCRIPTEN__)
#include "engine/platform/web/FetchWebRequests.h"
#include "engine/platform/web/WebAudioDeviceChoice.h"
#include "engine/platform/web/WebDataFolder.h"
#include "engine/platform/web/WebSystemInfo.h"
#include "engine/platform/web/WebUrlOpener.h"
#include "engine/platform/web/WebVibrator.h"
#else
#include "engine/platform/desktop/CurlWebRequests.h"
#include "engine/platform/desktop/DesktopAudioDeviceChoice.h"
#include "engine/platform/desktop/DesktopDataFolder.h"
#include "engine/platform/desktop/DesktopInstalledPackages.h"
#include "engine/platform/desktop/DesktopSystemInfo.h"
#include "engine/platform/desktop/SdlUrlOpener.h"
#include "engine/platform/desktop/SdlVibrator.h"
#endif

namespace engine::platform {
namespace {

// Fills the same fourteen slots as a platform set, where seven come from platformBackends and
// seven from addShared. A new slot therefore needs a line here and either one in addShared or one
// in both platform functions. The seed, the unheard flag and the installed packages file are not
// read here.
Backends nullBackends(const BackendOptions& options) {
    const ServicesConfig& services = options.services;
    Backends set;
    set.events = std::make_unique<NullEventPump>();
    set.system = std::make_unique<NullSystemInfo>();
    set.data = Installed<DataFolder>(std::make_unique<NullDataFolder>(options.dataFolder));
    set.audio = std::make_unique<NullAudioDeviceChoice>();
    set.urls = Installed<UrlOpener>(std::make_unique<RecordingUrlOpener>());
    set.store = Installed<StoreSettings>(std::make_unique<StoreSettings>(services.store));
    set.vibrator = Installed<Vibrator>(std::make_unique<RecordingVibrator>());
    // The packages come straight from the services configuration, with no file to override them.
    set.packages = Installed<InstalledPackages>(
        std::make_unique<ListedPackages>(services.installedPackages.packages));
    set.ads = Installed<AdsSdk>(std::make_unique<RecordingAdNetwork>(services.ads));
    set.maker = Installed<MakerSettings>(std::make_unique<MakerSettings>(services.maker));
    set.web = Installed<WebRequests>(std::make_unique<NullWebRequests>());
    // Unlike their counterparts in addShared, the probe, remote configuration and analytics take
    // neither settings nor web requests, so filling them in any order works.
    set.probe = Installed<ConnectivityProbe>(std::make_unique<NullConnectivityProbe>());
    set.remoteConfig = Installed<RemoteConfig>(std::make_unique<NullRemoteConfig>());
    set.analytics = Installed<Analytics>(std::make_unique<NullAnalytics>());
    return set;
}

// What every platform's set shares: SDL's events, the store's pages, the house ads, and the
// network's services over the platform's web requests, which `set.web` holds already.
void addShared(Backends& set, const BackendOptions& options) {
    // Both set.web and set.data must be filled before this call: the first is dereferenced for the
    // probe, the remote configuration and the analytics, the second for the analytics' path.
    const ServicesConfig& services = options.services;
    set.events = std::make_unique<SdlEventPump>();
    set.store = Installed<StoreSettings>(std::make_unique<StoreSettings>(services.store));
    // The ad network gets the store's page base besides its own settings, so changing
    // services.store.base affects both the store and the ads.
    set.ads = Installed<AdsSdk>(std::make_unique<houseads::HouseAdNetwork>(
        services.ads, services.store.base, options.seed));
    set.maker = Installed<MakerSettings>(std::make_unique<MakerSettings>(services.maker));
    set.probe = Installed<ConnectivityProbe>(
        std::make_unique<HttpConnectivityProbe>(*set.web, services.probe));
    set.remoteConfig = Installed<RemoteConfig>(
        std::make_unique<HttpRemoteConfig>(*set.web, services.remoteConfig));
    // The analytics need both earlier parts, the folder's path and the web requests. The path is
    // asked of the data folder and not taken from options.dataFolder, which may be empty.
    set.analytics = Installed<Analytics>(
        std::make_unique<FileAnalytics>(set.data->path(), services.analytics, *set.web));
}

#if defined(__EMSCRIPTEN__)
// The browser's: SDL's Emscripten drivers for the canvas and its events, the page's own
// storage, fetch, tab and vibration, and no apps beside it.
Backends platformBackends(const BackendOptions& options) {
    // The options' data folder, unheard flag and installed packages file have no effect in this
    // build, as nothing here reads them.
    Backends set;
    set.system = std::make_unique<WebSystemInfo>();
    set.data = Installed<DataFolder>(std::make_unique<WebDataFolder>());
    set.audio = std::make_unique<WebAudioDeviceChoice>();
    set.urls = Installed<UrlOpener>(std::make_unique<WebUrlOpener>());
    set.vibrator = Installed<Vibrator>(std::make_unique<WebVibrator>());
    // The list is empty whatever the services configuration names, so packages listed there count
    // only on the desktop and in the null set.
    set.packages =
        Installed<InstalledPackages>(std::make_unique<ListedPackages>(std::vector<std::string>{}));
    // Has to stand before addShared, which hands these same web requests to three other services.
    set.web = Installed<WebRequests>(std::make_unique<FetchWebRequests>(options.services.web));
    addShared(set, options);
    return set;
}
#else
Backends platformBackends(const BackendOptions& options) {
    const ServicesConfig& services = options.services;
    Backends set;
    set.system = std::make_unique<DesktopSystemInfo>();
    set.data = Installed<DataFolder>(std::make_unique<DesktopDataFolder>(options.dataFolder));
    // The unheard flag is passed on only here; neither the null set nor the browser's looks at it.
    set.audio = std::make_unique<DesktopAudioDeviceChoice>(options.unheard);
    set.urls = Installed<UrlOpener>(std::make_unique<SdlUrlOpener>());
    set.vibrator = Installed<Vibrator>(std::make_unique<SdlVibrator>());
    // Takes both sources, the configured list and the file given at start.
    set.packages = Installed<InstalledPackages>(std::make_unique<DesktopInstalledPackages>(
        services.installedPackages.packages, options.installedPackagesFile));
    // The last of the seven slots that are the desktop's own; addShared must follow it and not
    // precede it.
    set.web = Installed<WebRequests>(std::make_unique<CurlWebRequests>(services.web));
    addShared(set, options);
    return set;
}
#endif

} // namespace

// Only an explicit Null gives the null set; options left at their defaults give the platform's.
Backends chooseBackends(const BackendOptions& options) {
    return options.set == BackendOptions::Set::Null ? nullBackends(options)
                                                    : platformBackends(options);
}

} // namespace engine::platform
