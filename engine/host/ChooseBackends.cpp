#include "engine/host/ChooseBackends.h"

#include "engine/houseads/HouseAdNetwork.h"
#include "engine/platform/desktop/CurlWebRequests.h"
#include "engine/platform/desktop/DesktopAudioDeviceChoice.h"
#include "engine/platform/desktop/DesktopDataFolder.h"
#include "engine/platform/desktop/DesktopInstalledPackages.h"
#include "engine/platform/desktop/DesktopSystemInfo.h"
#include "engine/platform/desktop/FileAnalytics.h"
#include "engine/platform/desktop/HttpConnectivityProbe.h"
#include "engine/platform/desktop/HttpRemoteConfig.h"
#include "engine/platform/desktop/SdlEventPump.h"
#include "engine/platform/desktop/SdlUrlOpener.h"
#include "engine/platform/desktop/SdlVibrator.h"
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

namespace engine::platform {
namespace {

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
    set.packages = Installed<InstalledPackages>(
        std::make_unique<ListedPackages>(services.installedPackages.packages));
    set.ads = Installed<AdsSdk>(std::make_unique<RecordingAdNetwork>(services.ads));
    set.maker = Installed<MakerSettings>(std::make_unique<MakerSettings>(services.maker));
    set.web = Installed<WebRequests>(std::make_unique<NullWebRequests>());
    set.probe = Installed<ConnectivityProbe>(std::make_unique<NullConnectivityProbe>());
    set.remoteConfig = Installed<RemoteConfig>(std::make_unique<NullRemoteConfig>());
    set.analytics = Installed<Analytics>(std::make_unique<NullAnalytics>());
    return set;
}

Backends desktopBackends(const BackendOptions& options) {
    const ServicesConfig& services = options.services;
    Backends set;
    set.events = std::make_unique<SdlEventPump>();
    set.system = std::make_unique<DesktopSystemInfo>();
    set.data = Installed<DataFolder>(std::make_unique<DesktopDataFolder>(options.dataFolder));
    set.audio = std::make_unique<DesktopAudioDeviceChoice>(options.unheard);
    set.urls = Installed<UrlOpener>(std::make_unique<SdlUrlOpener>());
    set.store = Installed<StoreSettings>(std::make_unique<StoreSettings>(services.store));
    set.vibrator = Installed<Vibrator>(std::make_unique<SdlVibrator>());
    set.packages = Installed<InstalledPackages>(std::make_unique<DesktopInstalledPackages>(
        services.installedPackages.packages, options.installedPackagesFile));
    set.ads = Installed<AdsSdk>(std::make_unique<houseads::HouseAdNetwork>(
        services.ads, services.store.base, options.seed));
    set.maker = Installed<MakerSettings>(std::make_unique<MakerSettings>(services.maker));
    set.web = Installed<WebRequests>(std::make_unique<CurlWebRequests>(services.web));
    set.probe = Installed<ConnectivityProbe>(
        std::make_unique<HttpConnectivityProbe>(*set.web, services.probe));
    set.remoteConfig = Installed<RemoteConfig>(
        std::make_unique<HttpRemoteConfig>(*set.web, services.remoteConfig));
    set.analytics = Installed<Analytics>(
        std::make_unique<FileAnalytics>(set.data->path(), services.analytics, *set.web));
    return set;
}

} // namespace

Backends chooseBackends(const BackendOptions& options) {
    return options.set == BackendOptions::Set::Null ? nullBackends(options)
                                                    : desktopBackends(options);
}

} // namespace engine::platform
