/*
 * Decodes the remote list in two steps: panelListPieces cuts the text at its bars, and
 * decodePanelEntry turns one piece into a package, a skipped entry with its reason, or the end.
 * Both entry forms finish in package(), so no id leaves here without passing isPackageName.
 */
#include "game/monetisation/PanelEntry.h"

#include <charconv>

namespace game {
namespace {

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// An empty part fails, which is how "a..b" and a trailing dot are refused.
bool isPackagePart(std::string_view part) {
    if (part.empty() || !isAsciiLetter(part.front())) {
        return false;
    }
    for (const char c : part) {
        if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '_') {
            return false;
        }
    }
    return true;
}

// Enough of a remote text to recognise it in the log, however long it is.
std::string quoted(std::string_view text) {
    constexpr std::size_t kShown = 60;
    return "'" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...'" : "'");
}

PanelEntry skipped(std::string why) {
    return {PanelEntry::Kind::Skipped, std::move(why)};
}

PanelEntry package(std::string id) {
    if (!isPackageName(id)) {
        return skipped(quoted(id) + " is not a package name");
    }
    return {PanelEntry::Kind::Package, std::move(id)};
}

PanelEntry builtInEntry(std::string_view index, std::span<const std::string> builtIn) {
    std::size_t k = 0;
    const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), k);
    // The whole text must be a number: "3x" stops early at the x, and "-1" does not parse as
    // unsigned.
    if (index.empty() || error != std::errc{} || end != index.data() + index.size() ||
        k >= builtIn.size()) {
        return skipped(quoted(index) + " is not a built-in app's number (0 to " +
                       std::to_string(builtIn.size() - 1) + ")");
    }
    return package(builtIn[k]);
}

} // namespace

// The pieces are views into `value`, so its text must outlive them.
std::vector<std::string_view> panelListPieces(std::string_view value, std::size_t limit) {
    std::vector<std::string_view> pieces;
    for (std::size_t from = 0; pieces.size() < limit;) {
        const std::size_t bar = value.find('|', from);
        // At the last piece `bar` is npos and the length is far too large, but substr cuts it to
        // what is left.
        pieces.push_back(value.substr(from, bar - from));
        if (bar == std::string_view::npos) {
            return pieces;
        }
        from = bar + 1;
    }
    return pieces;
}

PanelEntry decodePanelEntry(std::span<const std::string_view> pieces, int index,
                            std::span<const std::string> builtIn) {
    if (index < 0 || std::size_t(index) >= pieces.size()) {
        return {};
    }
    const std::string_view piece = pieces[std::size_t(index)];
    // The form ends at the first dot and the payload starts after the last, so "m.a.zoo" gives
    // "com.pellora.zoo". "m." has an empty payload and is skipped by the package check; an empty
    // piece has no known form and ends the list.
    const std::string_view form = piece.substr(0, piece.find('.'));
    const std::string_view payload = piece.substr(piece.rfind('.') + 1);
    if (form == "m") {
        return package("com.pellora." + std::string(payload));
    }
    if (form == "n") {
        return builtInEntry(payload, builtIn);
    }
    return {};
}

bool isPackageName(std::string_view id) {
    if (id.size() > kMaxPackageNameLength || id.find('.') == std::string_view::npos) {
        return false;
    }
    // "com.pellora.zoo" is checked as "com", "pellora" and "zoo"; the part without a dot after it
    // is the last.
    for (std::size_t from = 0;;) {
        const std::size_t dot = id.find('.', from);
        if (!isPackagePart(id.substr(from, dot - from))) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        from = dot + 1;
    }
}

} // namespace game
