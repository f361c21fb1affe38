// Stored preferences: the input is the store's file. A store that opens takes a write and a
// read of it; a damaged one is moved aside for an empty store, which must open all the same.
#include "engine/storage/Preferences.h"
#include "support/ScratchFolder.h"
#include "support/Target.h"

#include <cstdlib>
#include <memory>

void fuzzing::testOneInput(std::span<const std::uint8_t> input) {
    const fuzzing::ScratchFolder& folder = fuzzing::scratchFolder();
    folder.write("preferences.db", input);
    {
        const std::unique_ptr<engine::Preferences> preferences =
            engine::Preferences::open(folder.path() / "preferences.db");
        if (!preferences) {
            // A writable folder always gets a store, if only an empty one.
            std::abort();
        }
        preferences->setString("fuzzed", "yes");
        if (preferences->getString("fuzzed") != "yes") {
            std::abort();
        }
    }
    folder.clear();
}
