// One entry of the cross-promotion's list value, the remote text "n.0|n.3|m.zoo|...": an
// "m.<name>" entry names one of the maker's apps by its short name, an "n.<k>" entry the k-th
// built-in app, and anything else ends the list. The value comes from outside and its package
// ids become file names and parts of addresses, so an entry that does not give a valid package
// name, or an index outside the built-in list, is skipped (with the reason) rather than used.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// More entries than any list of the maker's apps needs; the rest of a longer value is not read.
inline constexpr std::size_t kMaxPanelEntries = 256;

struct PanelEntry {
    enum class Kind { Package, Skipped, End };
    Kind kind = Kind::End;
    // Package: the store package id; Skipped: why the entry was left out.
    std::string text;

    friend bool operator==(const PanelEntry&, const PanelEntry&) = default;
};

// The list value's first pieces, at most `limit`, split on every "|" with nothing trimmed:
// "a|" has two, "" one. The value comes from outside, so however many bars it holds, no more
// than `limit` pieces are made.
std::vector<std::string_view> panelListPieces(std::string_view value,
                                              std::size_t limit = kMaxPanelEntries);

// Entry `index` of the pieces; End once the pieces run out. `builtIn` is the list "n"
// entries index.
PanelEntry decodePanelEntry(std::span<const std::string_view> pieces, int index,
                            std::span<const std::string> builtIn);

// Dot-separated parts, at least two, each a letter followed by letters, digits or
// underscores (ASCII), at most kMaxPackageNameLength characters in all.
bool isPackageName(std::string_view id);
inline constexpr std::size_t kMaxPackageNameLength = 150;

} // namespace game
