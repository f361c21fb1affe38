// The browser as the platform: the web, where the mouse stands in for a finger, and the
// player's language from the browser's preferred ones (navigator.languages).
#pragma once

#include "engine/platform/SystemInfo.h"

namespace engine::platform {

class WebSystemInfo final : public SystemInfo {
public:
    PlatformKind kind() const override { return PlatformKind::Web; }
    SystemLanguage language() const override;
};

} // namespace engine::platform
