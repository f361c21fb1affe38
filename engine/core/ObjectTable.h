// The table every engine object is entered in while it lives. Handles look objects up here,
// so a handle to a destroyed object finds nothing instead of freed memory.
#pragma once

#include "engine/base/SlotPool.h"
#include "engine/core/ObjectId.h"

namespace engine {

class Object;

class ObjectTable {
public:
    static ObjectId add(Object* object) { return s_objects.add(object); }
    // Once more for an id already removed does nothing.
    static void remove(ObjectId id) { s_objects.remove(id); }

    static Object* get(ObjectId id) {
        Object* const* object = s_objects.get(id);
        return object != nullptr ? *object : nullptr;
    }

private:
    static inline SlotPool<Object*> s_objects;
};

} // namespace engine
