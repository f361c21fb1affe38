// Lets a dragged body fly on when the finger lets go, at the finger's last speed (never
// faster than maxSpeed, so a flick stays on the screen's scale).
#pragma once

#include "engine/core/Behaviour.h"
#include "game/touch/DragGameObject.h"

#include <tuple>

namespace game {

class ThrowOnRelease : public engine::Behaviour {
public:
    using RequiredComponents = std::tuple<DragGameObject>;

    // World units per second.
    float maxSpeed = 25;

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void start() override;

private:
    void thrown(engine::Vec2 finalVelocity);
};

} // namespace game
