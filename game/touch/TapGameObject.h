// A mark a scene may put on an object that a tap is meant for; it does nothing by itself.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class TapGameObject : public engine::Behaviour {};

} // namespace game
