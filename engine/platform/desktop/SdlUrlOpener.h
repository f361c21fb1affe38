// The desktop's opener: SDL hands the address to the desktop's browser when the app has a
// window; without one (headless, driven, tests: no video or SDL's offscreen driver) the address
// is only kept and logged, so those runs never start a browser.
#pragma once

#include "engine/platform/UrlOpener.h"

namespace engine::platform {

class SdlUrlOpener final : public UrlOpener {
protected:
    Outcome openWithSystem(const std::string& url) override;
};

} // namespace engine::platform
