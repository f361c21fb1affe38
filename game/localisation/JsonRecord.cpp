/*
 * Holds the non-template part of record reading: the leaf readers, the object check, and the
 * parsing and logging around them. A wrong value is refused by an exception that ends the whole
 * read, while text that cannot be parsed is logged here and returned as none.
 */
#include "game/localisation/JsonRecord.h"

#include "engine/log/Log.h"

namespace game {

void readJsonValue(const nlohmann::json& json, const std::string& path, std::string& out) {
    if (!json.is_string()) {
        engine::refuseAt(path, "expected a string");
    }
    out = json.get<std::string>();
}

void readJsonValue(const nlohmann::json& json, const std::string& path, int& out) {
    const std::optional<int> value = engine::jsonInt(json);
    if (!value) {
        engine::refuseAt(path, engine::expectedWholeNumber());
    }
    // Reached only with a value, because refuseAt throws and does not return.
    out = *value;
}

// Runs before any member is looked up: find() on an array or a number returns end(), so a wrong
// type would otherwise be reported as a missing key.
void requireJsonRecord(const nlohmann::json& json, const std::string& path) {
    if (!json.is_object()) {
        engine::refuseAt(path, "expected an object");
    }
}

std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string_view file) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // A parse_error knows its byte position; an out_of_range does not, so its place is worked
        // out from the text.
        engine::Log::error("'{}' refused: malformed JSON at byte {}: {}", file, e.byte, e.what());
    } catch (const nlohmann::json::out_of_range& e) {
        // A number too large for a double ("1e999").
        engine::Log::error("'{}' refused: at {}: {}", file, engine::jsonFaultPath(text), e.what());
    }
    return std::nullopt;
}

void logJsonFault(std::string_view file, const engine::JsonFault& fault) {
    engine::Log::error("'{}' refused: at {}: {}", file, fault.path, fault.what);
}

} // namespace game
