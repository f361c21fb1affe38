// A skeleton in the world, drawn among sprites by its sorting layer and order.
#pragma once

#include "engine/render/SortingLayer.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace engine {

class SkeletonAnimation : public SkeletonComponent {
public:
    SortingLayer sortingLayer = SortingLayer::Default;
    // Within the layer, higher draws later, on top.
    int sortingOrder = 0;

    void visitFields(FieldVisitor& fields) override;
};

} // namespace engine
