// Walls just outside the main camera's view, so that bodies thrown about stay on the screen
// and bounce off its edges. They follow the camera as it is fitted to the screen.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider2D.h"

#include <array>

namespace game {

class CameraEdgeWalls : public engine::Behaviour {
public:
    // World units, outward from each edge.
    float thickness = 1;
    float bounciness = 0.7f;

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void start() override;
    // After the camera fitters, which may change the view in any frame.
    void lateUpdate() override;

private:
    // The view's lower-left and upper-right corners in the world.
    struct View {
        engine::Vec2 min{0, 0};
        engine::Vec2 max{0, 0};
        bool operator==(const View&) const = default;
    };
    void place(const View& view);

    std::array<engine::Ref<engine::BoxCollider2D>, 4> m_walls;
    View m_placed;
};

} // namespace game
