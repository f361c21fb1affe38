// What the particle systems want drawn this frame, without any window: one batch per system
// (its sprite and place in the drawing order) holding one item per live particle, oldest
// first. Kept from frame to frame and refilled, so that a steady scene allocates nothing.
#pragma once

#include "engine/core/Layers.h"
#include "engine/math/Math.h"
#include "engine/render/SortingLayer.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class Sprite;

class ParticleDrawList {
public:
    struct Item {
        Vec3 position;      // world
        float size = 1;     // world units across
        float rotation = 0; // degrees, counter-clockwise
        Color color;
    };
    struct Batch {
        // The system's own, alive while its fields are, which is the rest of the frame; none
        // for the built-in soft dot.
        const Sprite* sprite = nullptr;
        SortingLayer sortingLayer = SortingLayer::Default;
        int orderInLayer = 0;
        int layer = Layer::Default; // the object layer cameras cull by
        float depth = 0;            // the emitter's world z
        std::size_t first = 0;      // into items()
        std::size_t count = 0;
    };

    void clear();
    // `first` and `count` are filled in as items are added.
    void beginBatch(const Batch& batch);
    // Into the batch begun last.
    void add(const Item& item);

    std::span<const Batch> batches() const { return m_batches; }
    std::span<const Item> items() const { return m_items; }
    std::span<const Item> itemsOf(const Batch& batch) const {
        return std::span<const Item>(m_items).subspan(batch.first, batch.count);
    }

private:
    std::vector<Batch> m_batches;
    std::vector<Item> m_items;
};

} // namespace engine
