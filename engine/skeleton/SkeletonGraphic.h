// A skeleton on a UI canvas: the canvas draws it in its own hierarchy order, so unlike a
// world skeleton it has no sorting layer. Everything else is the shared skeleton component.
#pragma once

#include "engine/skeleton/SkeletonComponent.h"

namespace engine {

class SkeletonGraphic : public SkeletonComponent {};

} // namespace engine
