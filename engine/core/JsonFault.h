// A fault found while reading a JSON document: where, as a JSON path from the document's root
// ("/objects/0/name"), and why. Readers throw it; whoever reads the whole document catches it
// and refuses the document with the path and the reason.
#pragma once

#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct JsonFault {
    std::string path;
    std::string what;
};

// Throws the fault; an empty path is the document's root, "/".
[[noreturn]] void refuseAt(const std::string& path, std::string what);

// The path of a member or of an array entry below `path`.
std::string jsonPathAt(const std::string& path, std::string_view key);
std::string jsonPathAt(const std::string& path, std::size_t index);

// The value as an int, when it is a whole number within int's range; none otherwise, so that a
// number too large is refused instead of being cut to another one (4294967301 is not 5).
std::optional<int> jsonInt(const nlohmann::json& j);
// What a refusal says of a value that jsonInt gives none for.
std::string expectedWholeNumber();

// The path of the value at which reading `text` fails ("/" for the top, or for a text that
// reads whole). A number too large for a double ("1e999") refuses a text as nlohmann-json reads
// it with no place named; loaders ask here on that failure only, so a good text is read once.
std::string jsonFaultPath(std::string_view text);

// An object with no members but `keys`.
void requireJsonObject(const nlohmann::json& j, const std::string& path,
                       std::initializer_list<std::string_view> keys);

} // namespace engine
