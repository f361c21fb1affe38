/*
 * Translates a web address's query into command-line style arguments. readPageQuery cuts the query
 * at each '&' and hands the parts to readPart, which decodes a part, looks its key up in the table
 * and checks the value by the option's kind. A part ends as an argument, as a refusal with its
 * reason, or, for a flag switched off, as neither.
 */
#include "engine/host/PageQuery.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// The kind decides which values readPart takes: Value any non-empty text, Flag an on or off word
// or nothing, PackagedFile a bare file name that gets the packaged folder put before it.
struct PageOption {
    enum class Kind { Value, Flag, PackagedFile };
    std::string_view name;
    Kind kind;
};

// What an address may choose. Options that name files or folders anywhere (--resources,
// --data-dir, --installed-packages, --screenshot, --audio-out, --screenshot-every-phase) and
// --automation, which reads standard input, are not among them; --services names one of the
// packaged resources by its bare name.
using Kind = PageOption::Kind;
constexpr std::array kPageOptions{
    PageOption{"autoplay", Kind::Value},   PageOption{"fixed-dt", Kind::Value},
    PageOption{"frame-stats", Kind::Flag}, PageOption{"frames", Kind::Value},
    PageOption{"fullscreen", Kind::Flag},  PageOption{"headless", Kind::Flag},
    PageOption{"language", Kind::Value},   PageOption{"scene", Kind::Value},
    PageOption{"seed", Kind::Value},       PageOption{"services", Kind::PackagedFile},
    PageOption{"size", Kind::Value},
};

// Letters, digits, '_', '-' and '.', not first: a file directly in the packaged folder.
bool isBareFileName(std::string_view name) {
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    };
    // As '/' is not allowed and a leading '.' is refused, neither "../x" nor "sub/x" passes. The
    // empty check must come first, because front() needs a character.
    return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), allowed);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool hasControlCharacter(std::string_view text) {
    // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would otherwise be
    // negative and count as control characters.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// The match is exact and case-sensitive. The pointer leads into the constant table, so it stays
// valid for the whole run.
const PageOption* pageOption(std::string_view name) {
    const auto found = std::find_if(kPageOptions.begin(), kPageOptions.end(),
                                    [&](const PageOption& o) { return o.name == name; });
    return found == kPageOptions.end() ? nullptr : &*found;
}

// The arguments of one "key=value" part, or why it is refused.
std::string readPart(std::string_view part, const std::string& packaged,
                     std::vector<std::string>& arguments) {
    // The split comes before decoding, so an encoded "%3D" stays part of its key or value. Only
    // the first '=' divides: "scene=a=b" has the value "a=b".
    const std::size_t equals = part.find('=');
    const std::optional<std::string> key = percentDecoded(part.substr(0, equals));
    const bool hasValue = equals != std::string_view::npos;
    const std::optional<std::string> value =
        percentDecoded(hasValue ? part.substr(equals + 1) : std::string_view{});
    if (!key || !value) {
        return "'" + std::string(part) + "': a '%' not followed by two hexadecimal digits";
    }
    const PageOption* option = pageOption(*key);
    if (option == nullptr) {
        return "'" + std::string(part) + "': '" + *key + "' is no option a page may set";
    }
    // Checked on the decoded value, since "%0A" becomes a line break only then.
    if (hasControlCharacter(*value)) {
        return "'" + *key + "': a control character in the value";
    }
    if (option->kind == Kind::Flag) {
        // An empty return means no refusal. Switching a flag off adds no argument, so it does not
        // cancel the same flag set by another part.
        if (*value == "0" || *value == "false") {
            return {};
        }
        if (!value->empty() && *value != "1" && *value != "true") {
            return "'" + *key + "' is on or off: 1, true, 0 or false, not '" + *value + "'";
        }
        arguments.push_back("--" + *key);
        return {};
    }
    if (value->empty()) {
        return "'" + *key + "' needs a value";
    }
    if (option->kind == Kind::PackagedFile) {
        if (!isBareFileName(*value)) {
            return "'" + *key + "' names one of the page's own files by its bare name, not '" +
                   *value + "'";
        }
        arguments.push_back("--" + *key + "=" + packaged + "/" + *value);
        return {};
    }
    // One argument, so that a value that looks like an option is still this option's value.
    arguments.push_back("--" + *key + "=" + *value);
    return {};
}

} // namespace

std::optional<std::string> percentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] != '%') {
            decoded += text[i];
        } else if (i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    return decoded;
}

PageQuery readPageQuery(std::string_view query, const std::string& packaged) {
    if (!query.empty() && query.front() == '?') {
        query.remove_prefix(1);
    }
    PageQuery read;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        // Without another '&' the rest becomes empty, which ends the loop.
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (part.empty()) {
            continue;
        }
        if (std::string why = readPart(part, packaged, read.arguments); !why.empty()) {
            read.refused.push_back(std::move(why));
        }
    }
    return read;
}

} // namespace engine
