// How a particle system is drawn: the picture every particle shows and where the system sits
// in the renderer's drawing order.
#pragma once

#include "engine/core/FieldRef.h"
#include "engine/particles/ParticleFieldCheck.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"

namespace engine {

struct RendererModule {
    // Drawn square, as tall as the particle's size; none draws the built-in soft dot.
    AssetRef<Sprite> sprite;
    SortingLayer sortingLayer = SortingLayer::Default;
    // Later orders draw over earlier ones of the same layer.
    int orderInLayer = 0;

    void visitFields(FieldVisitor& fields) {
        fields("renderer.sprite", sprite);
        fields("renderer.sortingLayer", sortingLayer);
        fields("renderer.orderInLayer", orderInLayer);
    }
    // The renderer packs the order into 16 bits of its sort key.
    void sanitize(ParticleFieldCheck& check) {
        check.between("renderer.orderInLayer", orderInLayer, -32768, 32767);
    }
};

} // namespace engine
