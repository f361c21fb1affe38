// A mark a scene may put on a touchable object whose part is done; it does nothing by itself.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class TouchGameObjectComplete : public engine::Behaviour {};

} // namespace game
