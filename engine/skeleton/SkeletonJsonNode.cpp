/*
 * Wraps JSON values so that a read either yields a typed value or throws a Refusal carrying the
 * value's path. Lookups hand out child nodes with the path extended by one step, and the typed
 * readers check the kind before converting. Nodes point into the parsed document and do not own
 * it, so the document must outlive them; a Refusal holds its own strings and may outlive both.
 */
#include "engine/skeleton/SkeletonJsonNode.h"

#include "engine/core/JsonFault.h"

#include <algorithm>
#include <charconv>
#include <spdlog/fmt/fmt.h>

namespace engine {
namespace {

// A member name inside a JSON pointer, where '~' and '/' are escaped.
std::string escaped(std::string_view key) {
    std::string out;
    for (const char c : key) {
        // Without this a member "a/b" would read as two steps; it becomes "a~1b".
        out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return out;
}

std::optional<float> hexChannel(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops quietly at the first bad character, so "1g" would pass as 1 unless the end
    // is checked too.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return channelFromByte(value);
}

} // namespace

void SkeletonJsonNode::fail(std::string message) const {
    // The root's path is empty, which would leave a gap in the message.
    throw Refusal{m_path.empty() ? "/" : m_path, std::move(message)};
}

void SkeletonJsonNode::expectObject(std::initializer_list<std::string_view> known) const {
    if (!m_value->is_object()) {
        fail("expected an object");
    }
    for (const auto& [key, value] : m_value->items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            // The path names the unknown member itself, not the object holding it.
            SkeletonJsonNode(value, m_path + "/" + escaped(key)).fail("unknown member");
        }
    }
}

SkeletonJsonNode SkeletonJsonNode::operator[](std::string_view key) const {
    std::optional<SkeletonJsonNode> member = find(key);
    if (!member) {
        // The path is that of the object, since the missing member has none.
        fail(fmt::format("'{}' is missing", key));
    }
    return *member;
}

// Nothing means only that the member is absent. One that is present but null still comes back as a
// node, and callers that accept null test for it.
std::optional<SkeletonJsonNode> SkeletonJsonNode::find(std::string_view key) const {
    if (!m_value->is_object()) {
        fail("expected an object");
    }
    const auto member = m_value->find(key);
    if (member == m_value->end()) {
        return std::nullopt;
    }
    return SkeletonJsonNode(*member, m_path + "/" + escaped(key));
}

std::vector<SkeletonJsonNode> SkeletonJsonNode::elements() const {
    if (!m_value->is_array()) {
        fail("expected an array");
    }
    std::vector<SkeletonJsonNode> out;
    for (std::size_t i = 0; i < m_value->size(); ++i) {
        out.emplace_back((*m_value)[i], m_path + "/" + std::to_string(i));
    }
    return out;
}

std::vector<std::pair<std::string, SkeletonJsonNode>> SkeletonJsonNode::members() const {
    if (!m_value->is_object()) {
        fail("expected an object");
    }
    std::vector<std::pair<std::string, SkeletonJsonNode>> out;
    for (const auto& [key, value] : m_value->items()) {
        out.emplace_back(key, SkeletonJsonNode(value, m_path + "/" + escaped(key)));
    }
    return out;
}

float SkeletonJsonNode::number() const {
    if (!m_value->is_number()) {
        fail("expected a number");
    }
    return m_value->get<float>();
}

int SkeletonJsonNode::wholeNumber() const {
    const std::optional<int> value = jsonInt(*m_value);
    if (!value) {
        fail(expectedWholeNumber());
    }
    return *value;
}

std::string SkeletonJsonNode::text() const {
    if (!m_value->is_string()) {
        fail("expected a string");
    }
    return m_value->get<std::string>();
}

Vec2 SkeletonJsonNode::vec2(bool uniform) const {
    if (uniform && m_value->is_number()) {
        return Vec2(number());
    }
    // Anything but an array becomes an empty list, so a wrong kind and a wrong length get the same
    // message, which states the accepted forms.
    const std::vector<SkeletonJsonNode> parts =
        isArray() ? elements() : std::vector<SkeletonJsonNode>{};
    if (parts.size() != 2) {
        fail(uniform ? "expected [x, y] or a number" : "expected [x, y]");
    }
    return {parts[0].number(), parts[1].number()};
}

Color SkeletonJsonNode::colour() const {
    if (m_value->is_array()) {
        const std::vector<SkeletonJsonNode> parts = elements();
        if (parts.size() != 3 && parts.size() != 4) {
            fail("expected [r, g, b] or [r, g, b, a]");
        }
        return {parts[0].number(), parts[1].number(), parts[2].number(),
                parts.size() == 4 ? parts[3].number() : 1.0f};
    }
    // Other kinds become an empty string and fall through to the refusal at the end, which lists
    // every accepted form.
    const std::string hex = m_value->is_string() ? text() : std::string();
    if ((hex.size() == 7 || hex.size() == 9) && hex[0] == '#') {
        // "#FF8000" gives 255, 128 and 0 from the pairs at 1, 3 and 5. Alpha stays 1 unless the
        // nine-character form supplies a fourth pair.
        std::optional<float> channels[4] = {hexChannel(std::string_view(hex).substr(1, 2)),
                                            hexChannel(std::string_view(hex).substr(3, 2)),
                                            hexChannel(std::string_view(hex).substr(5, 2)), 1.0f};
        if (hex.size() == 9) {
            channels[3] = hexChannel(std::string_view(hex).substr(7, 2));
        }
        if (channels[0] && channels[1] && channels[2] && channels[3]) {
            return {*channels[0], *channels[1], *channels[2], *channels[3]};
        }
    }
    fail("expected a colour: [r, g, b], [r, g, b, a], \"#RRGGBB\" or \"#RRGGBBAA\"");
}

// The fallback stands in only for an absent member; a null or otherwise wrong value is refused, as
// in the two overloads below.
float SkeletonJsonNode::number(std::string_view key, float fallback) const {
    const std::optional<SkeletonJsonNode> member = find(key);
    return member ? member->number() : fallback;
}

Vec2 SkeletonJsonNode::vec2(std::string_view key, Vec2 fallback, bool uniform) const {
    const std::optional<SkeletonJsonNode> member = find(key);
    return member ? member->vec2(uniform) : fallback;
}

Color SkeletonJsonNode::colour(std::string_view key, Color fallback) const {
    const std::optional<SkeletonJsonNode> member = find(key);
    return member ? member->colour() : fallback;
}

} // namespace engine
