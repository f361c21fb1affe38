// A handle to a scene object or component. Game code keeps these instead of pointers: a
// handle whose object has been destroyed tests as none, and every access checks.
#pragma once

#include "engine/core/Object.h"

#include <cassert>
#include <cstddef>
#include <type_traits>

namespace engine {

template <class T> class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_id(object ? object->id() : ObjectId{}) {}
    Ref(T& object) : m_id(object.id()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : m_id(other.id()) {}

    T* get() const { return static_cast<T*>(ObjectTable::get(m_id)); }
    T* operator->() const {
        T* object = get();
        assert(object && "access through a handle to a destroyed object");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectId id() const { return m_id; }
    void reset() { m_id = {}; }

    // Two handles to destroyed objects are equal, as both are none.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    ObjectId m_id;
};

// The handle of a component seen as a more derived type, or none when it is not one.
template <class U, class T> Ref<U> refCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.get()));
}

} // namespace engine
