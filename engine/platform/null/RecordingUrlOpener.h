// Opens nothing: keeps and logs each address, for tests and runs without a screen.
#pragma once

#include "engine/log/Log.h"
#include "engine/platform/UrlOpener.h"

namespace engine::platform {

class RecordingUrlOpener final : public UrlOpener {
protected:
    Outcome openWithSystem(const std::string& url) override {
        Log::info("Would open '{}' (recorded, not opened)", url);
        return Outcome::Recorded;
    }
};

} // namespace engine::platform
