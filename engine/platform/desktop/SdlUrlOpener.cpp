/*
 * Hands an address to the system through SDL, or only logs it when video is not running or runs
 * offscreen.
 */
#include "engine/platform/desktop/SdlUrlOpener.h"

#include "engine/log/Log.h"

#include <SDL_error.h>
#include <SDL_misc.h>
#include <SDL_video.h>
#include <string_view>

namespace engine::platform {

UrlOpener::Outcome SdlUrlOpener::openWithSystem(const std::string& url) {
    const char* video = SDL_GetCurrentVideoDriver();
    // Null means no video driver is running; it is tested first because a string_view cannot be
    // built from null.
    if (video == nullptr || std::string_view(video) == "offscreen") {
        Log::info("Would open '{}' (headless: recorded, not opened)", url);
        return Outcome::Recorded;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::error("Could not open '{}': {}", url, SDL_GetError());
        return Outcome::Failed;
    }
    Log::info("Opened '{}'", url);
    return Outcome::Opened;
}

} // namespace engine::platform
