// Puts a renderer on a named sorting layer at an order within it, as the scene says. It does
// so as the scene loads, so what is drawn first already stands in its layer.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Drawable;
}

namespace game {

class SetSortingLayer : public engine::Behaviour {
public:
    // None: the renderer on this object.
    engine::Ref<engine::Drawable> MyRenderer;
    std::string MySortingLayer;
    int MySortingOrderInLayer = 0;

    // Applies the layer and order now; an unknown layer is logged and leaves the layer alone.
    void SetLayer();

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void awake() override { SetLayer(); }
};

} // namespace game
