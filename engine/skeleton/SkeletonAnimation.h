// A skeleton in the world, drawn among sprites by its sorting layer and order.
#pragma once

#include "engine/skeleton/SkeletonComponent.h"

#include <string>

namespace engine {

class SkeletonAnimation : public SkeletonComponent {
public:
    std::string sortingLayer = "Default";
    // Within the layer, higher draws later, on top.
    int sortingOrder = 0;

    void visitFields(FieldVisitor& fields) override;
};

} // namespace engine
