#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldRef.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace engine {

void SkeletonAnimation::visitFields(FieldVisitor& fields) {
    SkeletonComponent::visitFields(fields);
    fields("sortingLayer", sortingLayer);
    fields("sortingOrder", sortingOrder);
}

void SkeletonAnimation::appendTriangles(std::vector<WorldVertex>& vertices,
                                        std::vector<int>& indices) const {
    for (const SkeletonQuad& quad : drawList().quads()) {
        const int first = static_cast<int>(vertices.size());
        for (int corner = 0; corner < 4; ++corner) {
            vertices.push_back({quad.corners[corner], quad.uvs[corner], quad.colour});
        }
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(first + corner);
        }
    }
}

const std::shared_ptr<const Texture>& SkeletonAnimation::atlas() const {
    // Data may be swapped at run time; the atlas follows it.
    if (m_atlasOf != skeletonData.get()) {
        m_atlasOf = skeletonData.get();
        m_atlas =
            skeletonData ? Engine::resources().load<Texture>(skeletonData->atlasImage) : nullptr;
    }
    return m_atlas;
}

} // namespace engine
