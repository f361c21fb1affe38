/*
 * Finds the renderer if the scene named none, then writes the sorting layer and order to it.
 */
#include "game/common/SetSortingLayer.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/log/Log.h"
#include "engine/render/Drawable.h"

namespace game {

void SetSortingLayer::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("MyRenderer", MyRenderer);
    fields("MySortingLayer", MySortingLayer);
    fields("MySortingOrderInLayer", MySortingOrderInLayer);
}

void SetSortingLayer::visitOperations(engine::OperationVisitor& ops) {
    ops("SetLayer", [this] { SetLayer(); });
}

void SetSortingLayer::SetLayer() {
    // The renderer found here is kept in the field, so later calls reuse it instead of searching
    // again.
    if (!MyRenderer) {
        MyRenderer = gameObject().getComponent<engine::Drawable>();
    }
    engine::Drawable* renderer = MyRenderer.get();
    if (renderer == nullptr) {
        engine::Log::error("SetSortingLayer on '{}' has no renderer to sort", gameObject().path());
        return;
    }
    renderer->setSortingLayerName(MySortingLayer);
    // Written whatever became of the layer name, so the order applies even when the layer is
    // unknown.
    renderer->sortingOrder = MySortingOrderInLayer;
}

} // namespace game
