/*
 * Builds the path and reason of a fault found in a JSON document, with checks that readers run on
 * values already parsed. A reader extends the path as it descends, and a failed check throws it
 * through refuseAt. For text that doesn't parse, jsonFaultPath reads it again with a PathTracker,
 * whose stack of open objects and arrays still stands at the failing value when the reading stops.
 */
#include "engine/core/JsonFault.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

void refuseAt(const std::string& path, std::string what) {
    // Readers keep the root as an empty path, since jsonPathAt puts a slash before every part:
    // starting from "/" would give "//name".
    throw JsonFault{path.empty() ? "/" : path, std::move(what)};
}

std::string jsonPathAt(const std::string& path, std::string_view key) {
    return fmt::format("{}/{}", path, key);
}

std::string jsonPathAt(const std::string& path, std::size_t index) {
    return fmt::format("{}/{}", path, index);
}

std::optional<int> jsonInt(const nlohmann::json& j) {
    // Unsigned values are compared unsigned, because 18446744073709551615 read as a signed 64-bit
    // number would be -1 and pass. A number written with a fraction, such as 3.0, is neither kind
    // and gives none.
    const bool fits = j.is_number_unsigned()
                          ? j.get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                          : j.is_number_integer() && j.get<std::int64_t>() >= INT_MIN &&
                                j.get<std::int64_t>() <= INT_MAX;
    return fits ? std::optional<int>(j.get<int>()) : std::nullopt;
}

std::string expectedWholeNumber() {
    return fmt::format("expected a whole number from {} to {}", INT_MIN, INT_MAX);
}

void requireJsonObject(const nlohmann::json& j, const std::string& path,
                       std::initializer_list<std::string_view> keys) {
    if (!j.is_object()) {
        refuseAt(path, "expected an object");
    }
    for (const auto& [key, value] : j.items()) {
        // Only extra members are refused here; a key that is listed but absent passes, so the
        // caller must check for it.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            refuseAt(jsonPathAt(path, key), "unknown key");
        }
    }
}

namespace {

using nlohmann::json;

// Follows the reader through objects and arrays, keeping where it stands, and stops at the
// first fault without building anything.
class PathTracker final : public nlohmann::json_sax<json> {
public:
    std::string path() const {
        std::string path;
        for (const Level& level : m_levels) {
            path = level.inArray ? jsonPathAt(path, level.index) : jsonPathAt(path, level.key);
        }
        return path.empty() ? "/" : path;
    }

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return enter(false); }
    bool key(string_t& key) override {
        m_levels.back().key = key;
        return true;
    }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(true); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        // Returning false ends the parse with m_levels untouched, which is what path() then reads.
        return false;
    }

private:
    struct Level {
        bool inArray = false;
        std::size_t index = 0; // of the element being read, in an array
        std::string key;       // of the member being read, in an object
    };

    // A value read whole moves an array on to its next element.
    bool value() {
        if (!m_levels.empty() && m_levels.back().inArray) {
            ++m_levels.back().index;
        }
        return true;
    }
    bool enter(bool inArray) {
        m_levels.push_back({inArray, 0, {}});
        return true;
    }
    bool leave() {
        m_levels.pop_back();
        // The container just closed is itself a value of the one around it, so an outer array
        // moves on too.
        return value();
    }

    std::vector<Level> m_levels;
};

} // namespace

std::string jsonFaultPath(std::string_view text) {
    PathTracker tracker;
    // The loaders read with comments allowed; so does this.
    json::sax_parse(text, &tracker, json::input_format_t::json, /*strict=*/true,
                    /*ignore_comments=*/true);
    // In [1, {"a": 1e999}] the 1 moves the array to index 1, the object opens and takes key a, and
    // the number fails, giving "/1/a".
    return tracker.path();
}

} // namespace engine
