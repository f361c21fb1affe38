// A marker scenes may carry beside their tag and layer set-up; it has no fields and does
// nothing.
#pragma once

#include "engine/core/Component.h"

namespace game {

class TagsAndLayers : public engine::Component {};

} // namespace game
