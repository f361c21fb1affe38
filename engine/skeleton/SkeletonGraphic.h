// A skeleton on a UI canvas: the canvas draws it in its own hierarchy order, among its images
// and texts, so unlike a world skeleton it has no sorting layer. A world unit of the skeleton
// is 100 canvas units, as a sprite's pixels are, so a character looks the same size in a
// canvas of the reference resolution as in the world. Everything else is the shared skeleton
// component.
#pragma once

#include "engine/skeleton/SkeletonComponent.h"
#include "engine/ui/CanvasDrawable.h"

#include <vector>

namespace engine {

class SkeletonGraphic : public SkeletonComponent, public ui::CanvasDrawable {
public:
    static constexpr float kCanvasUnitsPerWorldUnit = 100;

    Affine2 skeletonToWorld() const override;
    void draw(ui::UiDrawList& out) const override;

private:
    mutable std::vector<WorldVertex> m_vertices;
    mutable std::vector<int> m_indices;
};

} // namespace engine
