// A value of a skeleton or atlas file together with its JSON path, so that every refusal
// can say where in the file it is. Reading a value of the wrong kind, a missing member or an
// unknown one throws a Refusal, which the reader turns into one logged error.
#pragma once

#include "engine/math/Math.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SkeletonJsonNode {
public:
    struct Refusal {
        std::string path;
        std::string message;
    };

    SkeletonJsonNode(const nlohmann::json& value, std::string path)
        : m_value(&value), m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }
    bool isNull() const { return m_value->is_null(); }
    bool isString() const { return m_value->is_string(); }
    bool isArray() const { return m_value->is_array(); }
    [[noreturn]] void fail(std::string message) const;

    // An object whose members are all among `known`.
    void expectObject(std::initializer_list<std::string_view> known) const;
    // A member that must be there, or nothing when it may be left out.
    SkeletonJsonNode operator[](std::string_view key) const;
    std::optional<SkeletonJsonNode> find(std::string_view key) const;
    std::vector<SkeletonJsonNode> elements() const;
    // Members of an object, by name (JSON objects are read in name order).
    std::vector<std::pair<std::string, SkeletonJsonNode>> members() const;

    float number() const;
    int wholeNumber() const;
    std::string text() const;
    // [x, y]; a single number means [n, n] when `uniform` allows it.
    Vec2 vec2(bool uniform = false) const;
    // [r, g, b], [r, g, b, a] (0 to 1), "#RRGGBB" or "#RRGGBBAA".
    Color colour() const;

    float number(std::string_view key, float fallback) const;
    Vec2 vec2(std::string_view key, Vec2 fallback, bool uniform = false) const;
    Color colour(std::string_view key, Color fallback) const;

private:
    const nlohmann::json* m_value;
    std::string m_path;
};

} // namespace engine
