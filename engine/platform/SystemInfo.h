// What the platform says about itself and its player: the kind of platform, and the
// player's language.
#pragma once

#include "engine/platform/PlatformKind.h"
#include "engine/platform/SystemLanguage.h"

namespace engine::platform {

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual PlatformKind kind() const = 0;
    // The first of the player's preferred languages that localisation knows; Unknown if none.
    virtual SystemLanguage language() const = 0;
};

} // namespace engine::platform
