// A marker scenes may carry beside their sorting set-up; it has no fields and does nothing.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SortingLayerUtility : public engine::Component {};

} // namespace game
