// An icon cache file as the device gives it back: read as the panel of the maker's other apps
// reads it (a file that does not decode is removed), and a picture that decodes written again
// through a temporary file and read back, which must give the same picture.
#include "game/monetisation/IconCache.h"
#include "support/ScratchFolder.h"
#include "support/Target.h"

#include <cstdlib>
#include <filesystem>

void fuzzing::testOneInput(std::span<const std::uint8_t> input) {
    const ScratchFolder& folder = scratchFolder();
    folder.write("com.pellora.icon.png", input);
    const std::filesystem::path file = folder.path() / "com.pellora.icon.png";
    const std::optional<engine::platform::Picture> picture = game::IconCache::read(file);
    if (!picture) {
        if (std::filesystem::exists(file)) {
            std::abort();
        }
        return;
    }
    if (!game::IconCache::write(file, *picture)) {
        return;
    }
    const std::optional<engine::platform::Picture> again = game::IconCache::read(file);
    if (!again || again->rgba != picture->rgba || again->width != picture->width) {
        std::abort();
    }
}
