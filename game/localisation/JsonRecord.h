// Records read from JSON by key = field name, the way the localisation files are written. A
// record type is declared once, beside its fields, with ORV_JSON_RECORD(Type, field...), which
// names each key after its field. Reading ignores keys the record lacks and refuses a missing
// or mistyped one with an engine::JsonFault naming its JSON path ("/laguages/1/language").
#pragma once

#include "engine/core/JsonFault.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

void readJsonValue(const nlohmann::json& json, const std::string& path, std::string& out);
void readJsonValue(const nlohmann::json& json, const std::string& path, int& out);

template <class T>
void readJsonValue(const nlohmann::json& json, const std::string& path, std::vector<T>& out) {
    if (!json.is_array()) {
        engine::refuseAt(path, "expected an array");
    }
    out.assign(json.size(), T{});
    for (std::size_t i = 0; i < json.size(); ++i) {
        readJsonValue(json[i], engine::jsonPathAt(path, i), out[i]);
    }
}

template <class T>
void readJsonMember(const nlohmann::json& json, const std::string& path, std::string_view key,
                    T& out) {
    const auto member = json.find(key);
    if (member == json.end()) {
        engine::refuseAt(engine::jsonPathAt(path, key), "missing");
    }
    readJsonValue(*member, engine::jsonPathAt(path, key), out);
}

void requireJsonRecord(const nlohmann::json& json, const std::string& path);

// The record of type T that `text` holds; none, with the file, the JSON path and the reason
// logged as an error, when the text is no JSON or a key is missing or of the wrong type.
template <class T> std::optional<T> readJsonRecord(std::string_view text, std::string_view file);

// Parses `text`, logging why it cannot be parsed.
std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string_view file);
void logJsonFault(std::string_view file, const engine::JsonFault& fault);

template <class T> std::optional<T> readJsonRecord(std::string_view text, std::string_view file) {
    const std::optional<nlohmann::json> json = parseJsonText(text, file);
    if (!json) {
        return std::nullopt;
    }
    try {
        T record;
        readJsonValue(*json, "", record);
        return record;
    } catch (const engine::JsonFault& fault) {
        logJsonFault(file, fault);
        return std::nullopt;
    }
}

} // namespace game

#define ORV_JSON_READ_MEMBER(field) ::game::readJsonMember(json, path, #field, record.field);

// Declares how a record of `Type` is read: one key per field, named after it. Use it in the
// record's namespace, after the record.
#define ORV_JSON_RECORD(Type, ...)                                                                 \
    inline void readJsonValue(const nlohmann::json& json, const std::string& path, Type& record) { \
        ::game::requireJsonRecord(json, path);                                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ORV_JSON_READ_MEMBER, __VA_ARGS__))               \
    }
