/*
 * Keeps a drawable on the renderer's list while it is enabled and works out the world rectangle it
 * covers. The shape in bounds() comes from the subclass's quad(), which the renderer also calls
 * for each camera that shows the object, so quad() may run several times in a frame.
 */
#include "engine/render/Drawable.h"

#include "engine/base/Service.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <limits>

namespace engine {

void Drawable::visitFields(FieldVisitor& fields) {
    Component::visitFields(fields);
    fields("sortingLayer", sortingLayer);
    fields("sortingOrder", sortingOrder);
}

bool Drawable::setSortingLayerName(std::string_view name) {
    const std::optional<SortingLayer> layer = sortingLayerNamed(name);
    if (!layer) {
        Log::error("{} on '{}': there is no sorting layer '{}'", type().name, gameObject().name(),
                   name);
        return false;
    }
    sortingLayer = *layer;
    return true;
}

Rect Drawable::bounds() {
    const Transform& t = transform();
    Quad q;
    if (!quad(q)) {
        const Vec3 at = t.position();
        return {at.x, at.y, 0, 0};
    }
    // Starts inside out, so the first corner sets both ends. All four corners are transformed,
    // since a turned rectangle can have its extremes at any of them.
    Vec2 lo(std::numeric_limits<float>::max());
    Vec2 hi(std::numeric_limits<float>::lowest());
    for (Vec2 corner : {q.local.min(), q.local.max(), Vec2(q.local.x, q.local.max().y),
                        Vec2(q.local.max().x, q.local.y)}) {
        // Flipping mirrors about the object's origin, not the rectangle's middle: x from -1 to 3
        // becomes -3 to 1.
        const Vec2 flipped(q.flipX ? -corner.x : corner.x, q.flipY ? -corner.y : corner.y);
        const Vec2 world(t.transformPoint(Vec3(flipped, 0)));
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
    }
    return Rect::fromMinMax(lo, hi);
}

void Drawable::onEnable() {
    service<Renderer>().addDrawable(*this);
}

void Drawable::onDisable() {
    service<Renderer>().removeDrawable(*this);
}

} // namespace engine
