// A named set of region attachments, each kept under a slot and an attachment name. A
// skeleton looks an attachment up in its current skin first, then in the default skin, so
// a named skin lists only what it changes.
#pragma once

#include "engine/math/Math.h"

#include <array>
#include <map>
#include <string>
#include <utility>

namespace engine {

// A textured quad carried by a slot's bone. Its corners are in the bone's space, worked out
// once at load from the offset, rotation, scale and size; its texture coordinates are the
// atlas region's.
struct RegionAttachment {
    std::string name;
    int region = 0;
    Color colour;
    // Lower left, lower right, upper right, upper left.
    std::array<Vec2, 4> corners{};
    std::array<Vec2, 4> uvs{};
};

class Skin {
public:
    explicit Skin(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    // `attachment` is an index into SkeletonData::attachmentNames.
    const RegionAttachment* find(int slot, int attachment) const;
    // False when the skin already has one there.
    bool add(int slot, int attachment, RegionAttachment region);

private:
    std::string m_name;
    std::map<std::pair<int, int>, RegionAttachment> m_attachments;
};

} // namespace engine
