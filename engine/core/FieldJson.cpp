/*
 * Converts component fields to and from JSON, switching on the kind each field reference carries.
 * Writing is one recursive pass that names referenced objects through the caller's namer. Reading
 * takes two: readFields stores plain values at once but queues references and event lists, and
 * resolveReferences settles those once the objects they name can be found. Until then the JSON and
 * the components must stay where they are, as the queues point into both. A bad value is refused
 * with its path, and the code after each refusal relies on refuseAt not returning.
 */
#include "engine/core/FieldJson.h"

#include "engine/base/NumberText.h"
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFault.h"
#include "engine/core/OperationVisitor.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {
namespace {

using json = nlohmann::json;
using Json = nlohmann::ordered_json;

// The cast is unchecked, here and in assign: T must be the type that the field's kind stands for,
// which the switches on kind see to.
template <class T> const T& as(const FieldRef& field) {
    return *static_cast<const T*>(field.value);
}
template <class T> void assign(const FieldRef& field, T value) {
    *static_cast<T*>(field.value) = std::move(value);
}

// --- writing ---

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
    // If two members share a value, the first one listed gives the name.
    for (const EnumMember& member : traits.members) {
        if (member.value == value) {
            return std::string(member.name);
        }
    }
    return value; // a value no member names still says what it is
}

Json listJson(const FieldRef& field, const ObjectNamer& nameOf) {
    const ListTraits& traits = field.listTraits();
    Json array = Json::array();
    for (std::size_t i = 0; i < traits.size(field.value); ++i) {
        // Goes back through fieldToJson, so the elements may be of whatever kind the switch there
        // handles, lists and references included.
        array.push_back(fieldToJson(traits.element(field.value, i), nameOf));
    }
    return array;
}

// A component is written as the object it sits on. Its type need not be stored, since the field's
// own type picks the component again in resolve. A null reference fails both casts and becomes
// null.
Json objectJson(const Object* object, const ObjectNamer& nameOf) {
    if (const auto* gameObject = dynamic_cast<const GameObject*>(object)) {
        return nameOf(*gameObject);
    }
    if (const auto* component = dynamic_cast<const Component*>(object)) {
        return nameOf(component->gameObject());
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

// Writes the keys that readListeners expects. Only the scene's listeners are written; the run-time
// ones are bare callbacks with no name to store.
Json eventsJson(const FieldRef& field, const ObjectNamer& nameOf) {
    Json listeners = Json::array();
    for (const EventList::Listener& listener : as<EventList>(field).persistentListeners()) {
        Json entry = {{"target", objectJson(listener.target.get(), nameOf)},
                      {"component", listener.componentType},
                      {"call", listener.operation}};
        // A listener without an argument gets no key at all, which reads back as no argument.
        if (!std::holds_alternative<std::monostate>(listener.argument)) {
            entry["argument"] = argumentJson(listener.argument);
        }
        listeners.push_back(std::move(entry));
    }
    return listeners;
}

Json assetJson(const FieldRef& field) {
    const std::string path = field.assetTraits().path(field.value);
    return path.empty() ? Json(nullptr) : Json(path);
}

// --- reading ---

float numberFromJson(const json& j, const std::string& path) {
    // Whole numbers pass too, so 1 is as good as 1.0 for a float field.
    if (!j.is_number()) {
        refuseAt(path, "expected a number");
    }
    return j.get<float>();
}

// Reads two hex digits per channel after the '#'. "#FF8000" has 7 characters, so c runs over 0, 1
// and 2 and gives 255/255 = 1, 128/255 = about 0.502 and 0, while alpha keeps its initial 1. With
// 9 characters c also reaches 3 and sets alpha. Upper and lower case digits both work; any other
// character gives no colour.
std::optional<Color> colorFromHex(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        unsigned value = 0;
        for (char ch : text.substr(1 + c * 2, 2)) {
            const int digit = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                              : (ch >= 'a' && ch <= 'f')                   ? ch - 'a' + 10
                              : (ch >= 'A' && ch <= 'F')                   ? ch - 'A' + 10
                                                                           : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + static_cast<unsigned>(digit);
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color colorFromJson(const json& j, const std::string& path) {
    if (j.is_string()) {
        if (auto c = colorFromHex(j.get<std::string>())) {
            return *c;
        }
        refuseAt(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) {
        refuseAt(path, "expected a colour [r, g, b] or [r, g, b, a] of 0..1 numbers");
    }
    Color c;
    c.r = numberFromJson(j[0], jsonPathAt(path, 0));
    c.g = numberFromJson(j[1], jsonPathAt(path, 1));
    c.b = numberFromJson(j[2], jsonPathAt(path, 2));
    c.a = j.size() == 4 ? numberFromJson(j[3], jsonPathAt(path, 3)) : 1.0f;
    return c;
}

OperationArgument argumentFromJson(const json& j, const std::string& path) {
    if (j.is_null()) {
        return {};
    }
    if (j.is_boolean()) {
        return j.get<bool>();
    }
    // Tried before the general number case, so that a whole number stays an int for the operation
    // it is passed to; a number that jsonInt doesn't take becomes a float.
    if (const std::optional<int> value = jsonInt(j)) {
        return *value;
    }
    if (j.is_number()) {
        return j.get<float>();
    }
    if (j.is_string()) {
        return j.get<std::string>();
    }
    refuseAt(path, "expected a bool, a number or a string as the argument");
}

} // namespace

// Widening a float straight to double exposes its rounding: 0.1f would be written as
// 0.10000000149011612. Formatting gives the shortest text that still names the same float, "0.1",
// and parsing that as a double gives a value that prints as 0.1. If the text doesn't parse as a
// number, the plainly widened value is used.
double tidyNumber(float value) {
    return numberFrom<double>(fmt::format("{}", value)).value_or(value);
}

Json fieldToJson(const FieldRef& field, const ObjectNamer& nameOf) {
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
        return listJson(field, nameOf);
    case FieldKind::Ref:
        // The traits fetch the object because the reference's concrete type isn't known here.
        return objectJson(field.refTraits().get(field.value), nameOf);
    case FieldKind::Asset:
        return assetJson(field);
    case FieldKind::Events:
        return eventsJson(field, nameOf);
    }
    return nullptr;
}

// Takes minSize to 3 numbers. Components the array leaves out keep their starting values, so [1,
// 2] with a minSize of 2 and a defaultZ of 0 gives (1, 2, 0).
Vec3 vectorFromJson(const json& j, const std::string& path, std::size_t minSize, float defaultZ) {
    if (!j.is_array() || j.size() < minSize || j.size() > 3) {
        refuseAt(path, fmt::format("expected an array of {} to 3 numbers", minSize));
    }
    Vec3 v{0, 0, defaultZ};
    for (std::size_t i = 0; i < j.size(); ++i) {
        v[static_cast<int>(i)] = numberFromJson(j[i], jsonPathAt(path, i));
    }
    return v;
}

FieldJsonReader::FieldJsonReader(Resources& resources, ObjectFinder find)
    : m_resources(resources), m_find(std::move(find)) {}

// Goes by the keys in the JSON, not by the component's fields: a field the JSON doesn't mention
// keeps its value, and a key the component doesn't describe is refused. Values are stored as they
// are read, so those before a refused one have already been set.
void FieldJsonReader::readFields(Component& component, const json& fields,
                                 const std::string& path) {
    if (!fields.is_object()) {
        refuseAt(path, "expected an object of field values");
    }
    const auto described = fieldsOf(component);
    for (const auto& [key, value] : fields.items()) {
        const std::string& name = key;
        auto it = std::find_if(described.begin(), described.end(),
                               [&](const auto& f) { return f.first == name; });
        if (it == described.end()) {
            refuseAt(jsonPathAt(path, key),
                     fmt::format("'{}' has no field '{}'", component.type().name, key));
        }
        read(it->second, value, jsonPathAt(path, key));
    }
}

void FieldJsonReader::read(const FieldRef& field, const json& j, const std::string& path) {
    switch (field.kind) {
    case FieldKind::Bool:
        if (!j.is_boolean()) {
            refuseAt(path, "expected true or false");
        }
        assign(field, j.get<bool>());
        break;
    case FieldKind::Int:
        if (const std::optional<int> value = jsonInt(j)) {
            assign(field, *value);
        } else {
            refuseAt(path, expectedWholeNumber());
        }
        break;
    case FieldKind::Float:
        assign(field, numberFromJson(j, path));
        break;
    case FieldKind::String:
        if (!j.is_string()) {
            refuseAt(path, "expected a string");
        }
        assign(field, j.get<std::string>());
        break;
    case FieldKind::Vec2:
        // Checked here because vectorFromJson would let a third number through, and the conversion
        // to Vec2 would then lose it.
        if (!j.is_array() || j.size() != 2) {
            refuseAt(path, "expected an array of 2 numbers");
        }
        assign(field, Vec2(vectorFromJson(j, path, 2, 0)));
        break;
    case FieldKind::Vec3:
        assign(field, vectorFromJson(j, path, 2, 0));
        break;
    case FieldKind::Color:
        assign(field, colorFromJson(j, path));
        break;
    case FieldKind::Enum:
        readEnum(field, j, path);
        break;
    case FieldKind::List:
        readList(field, j, path);
        break;
    case FieldKind::Ref:
        // Left for resolveReferences, as the object named may not have been read yet. The entry
        // keeps a pointer to the JSON value, not a copy.
        m_refs.push_back({field, &j, path});
        break;
    case FieldKind::Asset:
        readAsset(field, j, path);
        break;
    case FieldKind::Events:
        if (!j.is_array()) {
            refuseAt(path, "expected an array of listeners");
        }
        // The array check above is made now, so readListeners can index the value later without
        // repeating it.
        m_events.push_back({static_cast<EventList*>(field.value), &j, path});
        break;
    }
}

void FieldJsonReader::readEnum(const FieldRef& field, const json& j, const std::string& path) {
    const EnumTraits& traits = field.enumTraits();
    if (j.is_string()) {
        for (const EnumMember& member : traits.members) {
            if (member.name == j.get<std::string>()) {
                traits.set(field.value, member.value);
                return;
            }
        }
    }
    // Both an unknown name and a value that isn't a string end up here, and the message lists the
    // names that would do.
    std::string names;
    for (const EnumMember& member : traits.members) {
        names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", member.name);
    }
    refuseAt(path, fmt::format("expected one of {}", names));
}

void FieldJsonReader::readList(const FieldRef& field, const json& j, const std::string& path) {
    if (!j.is_array()) {
        refuseAt(path, "expected an array");
    }
    const ListTraits& traits = field.listTraits();
    // The list gets its final size before any element is read, because a queued reference in an
    // element keeps that element's address and a later resize could move it. A list that refuses
    // the new size has a fixed one, which the message reports.
    if (!traits.resize(field.value, j.size())) {
        refuseAt(path, fmt::format("expected exactly {} entries", traits.size(field.value)));
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        read(traits.element(field.value, i), j[i], jsonPathAt(path, i));
    }
}

void FieldJsonReader::readAsset(const FieldRef& field, const json& j, const std::string& path) {
    const AssetTraits& traits = field.assetTraits();
    // Null loads nothing and leaves the field as it was.
    if (j.is_null()) {
        return;
    }
    if (!j.is_string()) {
        refuseAt(path, "expected a resource path (a string) or null");
    }
    if (!traits.load(field.value, m_resources, j.get<std::string>())) {
        refuseAt(path,
                 fmt::format("{} '{}' could not be loaded", traits.typeName, j.get<std::string>()));
    }
}

// Call this once, after every component's fields have been read and the objects they name exist.
// The queues are not emptied here, so another call would add the same listeners again.
void FieldJsonReader::resolveReferences() {
    for (const PendingRef& ref : m_refs) {
        ref.field.refTraits().set(ref.field.value,
                                  resolve(*ref.value, ref.field.refTraits().type, ref.path));
    }
    for (const PendingEvents& events : m_events) {
        readListeners(*events.list, *events.value, events.path);
    }
}

// A reference to an object takes the object of a component named; one to a component takes
// the first component of its type on an object named.
Object* FieldJsonReader::resolve(const json& j, const ComponentType* type,
                                 const std::string& path) {
    if (j.is_null()) {
        return nullptr;
    }
    if (!j.is_string()) {
        refuseAt(path, "expected a reference: \"#id\", a path of object names, or null");
    }
    Object* found = m_find(j.get<std::string>(), path);
    // No type means that the field refers to an object rather than a component.
    if (type == nullptr) {
        if (auto* component = dynamic_cast<Component*>(found)) {
            return &component->gameObject();
        }
        return found;
    }
    if (auto* component = dynamic_cast<Component*>(found)) {
        if (type->isInstance(*component)) {
            return component;
        }
        refuseAt(path, fmt::format("the component there is a '{}', not a '{}'",
                                   component->type().name, type->name));
    }
    // Whatever isn't a component is taken for an object without a check, so the finder must return
    // one or the other here, and not null.
    auto* object = static_cast<GameObject*>(found);
    for (const auto& component : object->components()) {
        if (type->isInstance(*component)) {
            return component.get();
        }
    }
    refuseAt(path, fmt::format("'{}' has no component '{}'", object->name(), type->name));
}

// Checks each listener in full while loading, so a misspelt component or operation is refused with
// its place in the JSON. EventList::invoke would only log it when the event is raised.
void FieldJsonReader::readListeners(EventList& list, const json& j, const std::string& path) {
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string here = jsonPathAt(path, i);
        const json& entry = j[i];
        requireJsonObject(entry, here, {"target", "component", "call", "argument"});
        if (!entry.contains("component") || !entry["component"].is_string() ||
            !entry.contains("call") || !entry["call"].is_string()) {
            refuseAt(here, "a listener needs \"target\", \"component\" and \"call\"");
        }
        // With no type given, resolve returns an object or null, which makes this cast valid. A
        // missing "target" reads as null and is refused just below.
        auto* target = static_cast<GameObject*>(
            resolve(entry.value("target", json()), nullptr, jsonPathAt(here, "target")));
        if (target == nullptr) {
            refuseAt(jsonPathAt(here, "target"), "a listener needs a target object");
        }
        const std::string typeName = entry["component"].get<std::string>();
        const std::string operation = entry["call"].get<std::string>();
        auto& components = target->components();
        // Matches by exact type name and takes the first, as EventList::invoke does, so the
        // component checked here is the one that gets the call while the object's components stay
        // the same.
        auto it = std::find_if(components.begin(), components.end(),
                               [&](const auto& c) { return c->type().name == typeName; });
        if (it == components.end()) {
            refuseAt(jsonPathAt(here, "component"),
                     fmt::format("'{}' has no component '{}'", target->name(), typeName));
        }
        if (!hasOperation(**it, operation)) {
            refuseAt(jsonPathAt(here, "call"),
                     fmt::format("'{}' has no operation '{}'", typeName, operation));
        }
        // The names are stored rather than the component found, since invoke looks it up again at
        // each raise. An absent "argument" reads as null and becomes the empty argument.
        list.addPersistentListener(
            {Ref<GameObject>(target), typeName, operation,
             argumentFromJson(entry.value("argument", json()), jsonPathAt(here, "argument"))});
    }
}

} // namespace engine
