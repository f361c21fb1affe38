// The browser's opener: the page opens the address in a new tab, with no way back to this
// page (noopener), so the opened page cannot reach or steer the game's.
#pragma once

#include "engine/platform/UrlOpener.h"

namespace engine::platform {

class WebUrlOpener final : public UrlOpener {
protected:
    Outcome openWithSystem(const std::string& url) override;
};

} // namespace engine::platform
