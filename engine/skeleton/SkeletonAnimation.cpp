/*
 * Adds the sorting layer and order to the fields that a skeleton component visits.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/FieldRef.h"

namespace engine {

void SkeletonAnimation::visitFields(FieldVisitor& fields) {
    SkeletonComponent::visitFields(fields);
    fields("sortingLayer", sortingLayer);
    fields("sortingOrder", sortingOrder);
}

} // namespace engine
