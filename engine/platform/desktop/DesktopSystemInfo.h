// The desktop as the platform: its kind, and the player's language from the locales SDL
// reports (the desktop's settings), else from LANG.
#pragma once

#include "engine/platform/SystemInfo.h"

namespace engine::platform {

class DesktopSystemInfo final : public SystemInfo {
public:
    PlatformKind kind() const override { return PlatformKind::Desktop; }
    SystemLanguage language() const override;
};

} // namespace engine::platform
