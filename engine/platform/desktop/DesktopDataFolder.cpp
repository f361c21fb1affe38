#include "engine/platform/desktop/DesktopDataFolder.h"

#include <cstdlib>
#include <memory>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

namespace engine::platform {
namespace {

std::filesystem::path ownFolder() {
    if (const char* dir = std::getenv("ORVENDALE_DATA_DIR"); dir && *dir) {
        return dir;
    }
    // SDL takes an empty XDG_DATA_HOME for the root folder; the XDG rules say an empty one is
    // unset. Nothing else runs yet to read the environment while it changes.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '\0') {
        unsetenv("XDG_DATA_HOME");
    }
    // No organisation: the folder is the app's name alone, as it has always been.
    const std::unique_ptr<char, void (*)(void*)> pref(SDL_GetPrefPath("", "orvendale"), SDL_free);
    if (pref) {
        return pref.get();
    }
    return std::filesystem::temp_directory_path() / "orvendale";
}

} // namespace

DesktopDataFolder::DesktopDataFolder(std::filesystem::path given)
    : m_path(given.empty() ? ownFolder() : std::move(given)) {}

} // namespace engine::platform
