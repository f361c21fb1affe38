// The cross-promotion's list value as the remote configuration sends it: split into its
// entries and each decoded until the list ends, with the app's built-in list. Every package id
// that comes out must be a valid package name, as it becomes a file name and part of an address.
#include "game/monetisation/PanelEntry.h"
#include "game/monetisation/PelloraAds.h"
#include "support/Target.h"

#include <cstdlib>

void fuzzing::testOneInput(std::span<const std::uint8_t> input) {
    const std::vector<std::string_view> pieces = game::panelListPieces(textOf(input));
    for (int i = 0;; ++i) {
        const game::PanelEntry entry =
            game::decodePanelEntry(pieces, i, game::PelloraAds::DEFAULT_PACKAGE_APPS);
        if (entry.kind == game::PanelEntry::Kind::End) {
            return;
        }
        if (entry.kind == game::PanelEntry::Kind::Package && !game::isPackageName(entry.text)) {
            std::abort();
        }
    }
}
