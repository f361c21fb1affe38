#include "engine/host/ChooseBackends.h"

#include "engine/houseads/HouseAdNetwork.h"
#include "engine/platform/desktop/DesktopAudioDeviceChoice.h"
#include "engine/platform/desktop/DesktopDataFolder.h"
#include "engine/platform/desktop/DesktopInstalledPackages.h"
#include "engine/platform/desktop/DesktopSystemInfo.h"
#include "engine/platform/desktop/SdlEventPump.h"
#include "engine/platform/desktop/SdlUrlOpener.h"
#include "engine/platform/desktop/SdlVibrator.h"
#include "engine/platform/null/ListedPackages.h"
#include "engine/platform/null/NullAudioDeviceChoice.h"
#include "engine/platform/null/NullDataFolder.h"
#include "engine/platform/null/NullEventPump.h"
#include "engine/platform/null/NullSystemInfo.h"
#include "engine/platform/null/RecordingAdNetwork.h"
#include "engine/platform/null/RecordingUrlOpener.h"
#include "engine/platform/null/RecordingVibrator.h"

namespace engine::platform {

Backends chooseBackends(const BackendOptions& options) {
    if (options.set == BackendOptions::Set::Null) {
        return {std::make_unique<NullEventPump>(),
                std::make_unique<NullSystemInfo>(),
                Installed<DataFolder>(std::make_unique<NullDataFolder>(options.dataFolder)),
                std::make_unique<NullAudioDeviceChoice>(),
                Installed<UrlOpener>(std::make_unique<RecordingUrlOpener>()),
                Installed<Vibrator>(std::make_unique<RecordingVibrator>()),
                Installed<InstalledPackages>(
                    std::make_unique<ListedPackages>(options.installedPackages)),
                Installed<AdsSdk>(std::make_unique<RecordingAdNetwork>(options.ads))};
    }
    return {std::make_unique<SdlEventPump>(),
            std::make_unique<DesktopSystemInfo>(),
            Installed<DataFolder>(std::make_unique<DesktopDataFolder>(options.dataFolder)),
            std::make_unique<DesktopAudioDeviceChoice>(options.unheard),
            Installed<UrlOpener>(std::make_unique<SdlUrlOpener>()),
            Installed<Vibrator>(std::make_unique<SdlVibrator>()),
            Installed<InstalledPackages>(std::make_unique<DesktopInstalledPackages>(
                options.installedPackages, options.installedPackagesFile)),
            Installed<AdsSdk>(std::make_unique<houseads::HouseAdNetwork>(
                options.ads, options.storeBase, options.seed))};
}

} // namespace engine::platform
