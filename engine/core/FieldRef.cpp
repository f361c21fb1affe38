/*
 * Lists a component's fields by running its visitFields with a collecting visitor, and copies one
 * component onto another by pairing two such lists by position. A switch on the field's kind picks
 * the cast or traits call that moves each value. Lists recurse element by element, and object
 * references and event targets pass through the caller's remap on the way.
 */
#include "engine/core/FieldRef.h"

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

namespace engine {
namespace {

class Collector final : public FieldVisitor {
public:
    std::vector<std::pair<std::string, FieldRef>> fields;
    void field(std::string_view name, FieldRef ref) override {
        fields.emplace_back(std::string(name), ref);
    }
};

void copyField(const FieldRef& from, const FieldRef& to,
               const std::function<Object*(Object*)>& remap) {
    // The source's kind decides the cast for both sides, so the two references must be of the same
    // kind.
    switch (from.kind) {
    case FieldKind::Bool:
        *static_cast<bool*>(to.value) = *static_cast<const bool*>(from.value);
        break;
    case FieldKind::Int:
        *static_cast<int*>(to.value) = *static_cast<const int*>(from.value);
        break;
    case FieldKind::Float:
        *static_cast<float*>(to.value) = *static_cast<const float*>(from.value);
        break;
    case FieldKind::String:
        *static_cast<std::string*>(to.value) = *static_cast<const std::string*>(from.value);
        break;
    case FieldKind::Vec2:
        *static_cast<Vec2*>(to.value) = *static_cast<const Vec2*>(from.value);
        break;
    case FieldKind::Vec3:
        *static_cast<Vec3*>(to.value) = *static_cast<const Vec3*>(from.value);
        break;
    case FieldKind::Color:
        *static_cast<Color*>(to.value) = *static_cast<const Color*>(from.value);
        break;
    case FieldKind::Enum:
        // The enumeration's type is erased here, so the value travels as an int through its
        // traits.
        to.enumTraits().set(to.value, from.enumTraits().get(from.value));
        break;
    case FieldKind::List: {
        const ListTraits& list = from.listTraits();
        const std::size_t size = list.size(from.value);
        // A vector takes the new size. A fixed array of another size refuses, and then keeps the
        // values it had.
        if (!list.resize(to.value, size)) {
            break;
        }
        for (std::size_t i = 0; i < size; ++i) {
            // Recursion remaps references held inside lists too.
            copyField(list.element(from.value, i), list.element(to.value, i), remap);
        }
        break;
    }
    case FieldKind::Ref:
        // The setter casts with dynamic_cast, so a remapped object of the wrong type is stored as
        // null.
        to.refTraits().set(to.value, remap(from.refTraits().get(from.value)));
        break;
    case FieldKind::Asset:
        from.assetTraits().copy(from.value, to.value);
        break;
    case FieldKind::Events: {
        const auto& source = *static_cast<const EventList*>(from.value);
        auto& target = *static_cast<EventList*>(to.value);
        // The listeners are copied whole first; at this point their targets are still the
        // source's, which the loop then replaces.
        target.persistentListeners() = source.persistentListeners();
        for (EventList::Listener& listener : target.persistentListeners()) {
            listener.target =
                Ref<GameObject>(dynamic_cast<GameObject*>(remap(listener.target.get())));
        }
        break;
    }
    }
}

} // namespace

std::vector<std::pair<std::string, FieldRef>> fieldsOf(Component& component) {
    Collector collector;
    component.visitFields(collector);
    // A member of a local is not moved implicitly on return, so without std::move the vector would
    // be copied.
    return std::move(collector.fields);
}

void copyComponentFields(const Component& from, Component& to,
                         const std::function<Object*(Object*)>& remap) {
    // Reading through visitFields needs a mutable component; nothing is written to it.
    const auto source = fieldsOf(const_cast<Component&>(from));
    const auto target = fieldsOf(to);
    // Names are not compared: both components must describe the same fields in the same order.
    for (std::size_t i = 0; i < source.size() && i < target.size(); ++i) {
        copyField(source[i].second, target[i].second, remap);
    }
}

} // namespace engine
