#include "engine/host/ChooseBackends.h"

#include "engine/platform/desktop/DesktopAudioDeviceChoice.h"
#include "engine/platform/desktop/DesktopDataFolder.h"
#include "engine/platform/desktop/DesktopSystemInfo.h"
#include "engine/platform/desktop/SdlEventPump.h"
#include "engine/platform/null/NullAudioDeviceChoice.h"
#include "engine/platform/null/NullDataFolder.h"
#include "engine/platform/null/NullEventPump.h"
#include "engine/platform/null/NullSystemInfo.h"

namespace engine::platform {

Backends chooseBackends(const BackendOptions& options) {
    if (options.set == BackendOptions::Set::Null) {
        return {std::make_unique<NullEventPump>(), std::make_unique<NullSystemInfo>(),
                std::make_unique<NullDataFolder>(options.dataFolder),
                std::make_unique<NullAudioDeviceChoice>()};
    }
    return {std::make_unique<SdlEventPump>(), std::make_unique<DesktopSystemInfo>(),
            std::make_unique<DesktopDataFolder>(options.dataFolder),
            std::make_unique<DesktopAudioDeviceChoice>(options.unheard)};
}

} // namespace engine::platform
