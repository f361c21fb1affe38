#include "engine/core/JsonFault.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

void refuseAt(const std::string& path, std::string what) {
    throw JsonFault{path.empty() ? "/" : path, std::move(what)};
}

std::string jsonPathAt(const std::string& path, std::string_view key) {
    return fmt::format("{}/{}", path, key);
}

std::string jsonPathAt(const std::string& path, std::size_t index) {
    return fmt::format("{}/{}", path, index);
}

void requireJsonObject(const nlohmann::json& j, const std::string& path,
                       std::initializer_list<std::string_view> keys) {
    if (!j.is_object()) {
        refuseAt(path, "expected an object");
    }
    for (const auto& [key, value] : j.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            refuseAt(jsonPathAt(path, key), "unknown key");
        }
    }
}

} // namespace engine
