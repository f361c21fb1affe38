// The base of everything a scene holds (scene objects and their components): it gives each
// one an entry in the object table, which is what handles test against.
#pragma once

#include "engine/core/ObjectId.h"
#include "engine/core/ObjectTable.h"

namespace engine {

class Object {
public:
    Object() : m_id(ObjectTable::add(this)) {}
    virtual ~Object() { ObjectTable::remove(m_id); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return m_id; }

    // Asked to be destroyed at the end of this frame; still usable until then.
    bool isDestroying() const { return m_destroying; }

private:
    friend class World;
    ObjectId m_id;
    bool m_destroying = false;
};

} // namespace engine
