// The identity of a live engine object: its id in the object table, so that an id outliving
// its object never finds a newer object that reuses the slot.
#pragma once

#include "engine/base/SlotId.h"

namespace engine {

using ObjectId = SlotId;

} // namespace engine
