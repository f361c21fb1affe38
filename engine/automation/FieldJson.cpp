/*
 * Turns a field, seen through an untyped FieldRef, into JSON: fieldToJson switches on the field's
 * kind and either reads the value directly or hands it to a helper. Enumerations, lists,
 * references and assets are read through the traits the field supplies, so their concrete types
 * need not be known here. Lists call back into fieldToJson for their elements. Floats pass through
 * tidyNumber, whether they stand alone, in a vector or as a listener's argument.
 */
#include "engine/automation/FieldJson.h"

#include "engine/automation/ObjectPath.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"

#include <charconv>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The cast is unchecked: T must be the type that field.kind stands for, so call this only once the
// kind is known.
template <class T> const T& as(const FieldRef& field) {
    return *static_cast<const T*>(field.value);
}

Json vectorJson(std::initializer_list<float> values) {
    Json array = Json::array();
    for (float v : values) {
        array.push_back(tidyNumber(v));
    }
    return array;
}

Json enumJson(const FieldRef& field) {
    const EnumTraits& traits = field.enumTraits();
    const int value = traits.get(field.value);
    for (const EnumMember& member : traits.members) {
        // When two members share a value, the first one listed gives the name.
        if (member.value == value) {
            return std::string(member.name);
        }
    }
    return value; // a value no member names still says what it is
}

Json listJson(const FieldRef& field) {
    const ListTraits& traits = field.listTraits();
    Json array = Json::array();
    for (std::size_t i = 0; i < traits.size(field.value); ++i) {
        // An element comes as a FieldRef of its own and is converted by its own kind.
        array.push_back(fieldToJson(traits.element(field.value, i)));
    }
    return array;
}

// A component answers with the path of its object, so two components on one object give the same
// text. A null pointer fails both casts and ends as JSON null.
Json objectJson(const Object* object) {
    if (const auto* gameObject = dynamic_cast<const GameObject*>(object)) {
        return objectPath(*gameObject);
    }
    if (const auto* component = dynamic_cast<const Component*>(object)) {
        return objectPath(component->gameObject());
    }
    return nullptr;
}

Json argumentJson(const OperationArgument& argument) {
    return std::visit(
        [](const auto& value) -> Json {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, float>) {
                return tidyNumber(value);
            } else {
                return value;
            }
        },
        argument);
}

Json eventsJson(const FieldRef& field) {
    Json listeners = Json::array();
    for (const EventList::Listener& listener : as<EventList>(field).persistentListeners()) {
        Json entry = {{"target", objectJson(listener.target.get())},
                      {"component", listener.componentType},
                      {"call", listener.operation}};
        // A listener without an argument gets no "argument" key at all, rather than a null one.
        if (!std::holds_alternative<std::monostate>(listener.argument)) {
            entry["argument"] = argumentJson(listener.argument);
        }
        listeners.push_back(std::move(entry));
    }
    return listeners;
}

Json assetJson(const FieldRef& field) {
    const std::string path = field.assetTraits().path(field.value);
    // An empty path becomes null, so it cannot be mistaken for a resource name.
    return path.empty() ? Json(nullptr) : Json(path);
}

} // namespace

// Writes the float as its shortest text and reads that text as a double. Widening 0.1f directly
// would give 0.10000000149011612; going through "0.1" gives 0.1.
double tidyNumber(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double tidy = value;
    std::from_chars(text, written.ptr, tidy);
    return tidy;
}

Json fieldToJson(const FieldRef& field) {
    switch (field.kind) {
    case FieldKind::Bool:
        return as<bool>(field);
    case FieldKind::Int:
        return as<int>(field);
    case FieldKind::Float:
        return tidyNumber(as<float>(field));
    case FieldKind::String:
        return as<std::string>(field);
    case FieldKind::Vec2:
        return vectorJson({as<Vec2>(field).x, as<Vec2>(field).y});
    case FieldKind::Vec3: {
        const Vec3& v = as<Vec3>(field);
        return vectorJson({v.x, v.y, v.z});
    }
    case FieldKind::Color: {
        const Color& c = as<Color>(field);
        return vectorJson({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Enum:
        return enumJson(field);
    case FieldKind::List:
        return listJson(field);
    case FieldKind::Ref:
        return objectJson(field.refTraits().get(field.value));
    case FieldKind::Asset:
        return assetJson(field);
    case FieldKind::Events:
        return eventsJson(field);
    }
    // Reached only by a kind outside the cases above. With no default label, a compiler can warn
    // when a new FieldKind is not handled.
    return nullptr;
}

} // namespace engine
