// A skeleton in the world, drawn among sprites by its sorting layer and order.
#pragma once

#include "engine/render/SortingLayer.h"
#include "engine/render/Triangles.h"
#include "engine/skeleton/SkeletonComponent.h"

#include <memory>
#include <vector>

namespace engine {

class Texture;

class SkeletonAnimation : public SkeletonComponent {
public:
    SortingLayer sortingLayer = SortingLayer::Default;
    // Within the layer, higher draws later, on top.
    int sortingOrder = 0;

    void visitFields(FieldVisitor& fields) override;

    // The current pose as textured triangles in world space, appended: two per attachment.
    void appendTriangles(std::vector<WorldVertex>& vertices, std::vector<int>& indices) const;
    // The atlas image, read the first time the skeleton is drawn; none when it cannot be.
    const std::shared_ptr<const Texture>& atlas() const;

private:
    mutable std::shared_ptr<const Texture> m_atlas;
    mutable const SkeletonData* m_atlasOf = nullptr;
};

} // namespace engine
