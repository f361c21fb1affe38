// What a posed skeleton draws: one textured quad per shown region attachment, in slot order,
// with world-space corners, atlas texture coordinates and the final colour (tint × slot ×
// attachment). Made without a window, so that tests and any renderer read the same thing.
#pragma once

#include "engine/math/Math.h"
#include "engine/skeleton/Affine2.h"

#include <array>
#include <span>
#include <vector>

namespace engine {

class Skeleton;

struct SkeletonQuad {
    int region = 0; // an index into SkeletonData::regions
    // Lower left, lower right, upper right, upper left of the attachment.
    std::array<Vec2, 4> corners{};
    std::array<Vec2, 4> uvs{};
    Color colour;
};

class SkeletonDrawList {
public:
    // Rebuilds the list, keeping its storage, so that a steady skeleton allocates nothing.
    // Fully transparent attachments are left out.
    void build(const Skeleton& skeleton, const Affine2& skeletonToWorld);
    std::span<const SkeletonQuad> quads() const { return m_quads; }

private:
    std::vector<SkeletonQuad> m_quads;
};

} // namespace engine
