// Keeps its object under the finger while it is down (the mouse stands in for it on the
// desktop), so that others can watch or aim at the finger through an ordinary transform. Its
// depth stays; between touches it waits where the last one left it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "game/touch/TouchHandler.h"

#include <tuple>

namespace game {

class FollowFinger : public engine::Behaviour {
public:
    using RequiredComponents = std::tuple<TouchHandler>;

protected:
    void awake() override;

private:
    void moveTo(int touchFingerId, engine::Vec2 touchPosition);
};

} // namespace game
