// A platform that says only what it was told: the desktop and no known language, unless a
// test asks for others.
#pragma once

#include "engine/platform/SystemInfo.h"

namespace engine::platform {

class NullSystemInfo final : public SystemInfo {
public:
    explicit NullSystemInfo(PlatformKind kind = PlatformKind::Desktop,
                            SystemLanguage language = SystemLanguage::Unknown)
        : m_kind(kind), m_language(language) {}
    PlatformKind kind() const override { return m_kind; }
    SystemLanguage language() const override { return m_language; }

private:
    PlatformKind m_kind;
    SystemLanguage m_language;
};

} // namespace engine::platform
