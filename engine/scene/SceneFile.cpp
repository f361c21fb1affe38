#include "engine/scene/SceneFile.h"

#include "engine/core/EventList.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"

#include <fmt/format.h>
#include <optional>
#include <set>
#include <unordered_map>

namespace engine {
namespace {

using json = nlohmann::json;

struct Fault {
    std::string path;
    std::string what;
};

[[noreturn]] void fail(const std::string& path, std::string what) {
    throw Fault{path.empty() ? "/" : path, std::move(what)};
}

std::string at(const std::string& path, std::string_view key) {
    return fmt::format("{}/{}", path, key);
}
std::string at(const std::string& path, std::size_t index) {
    return fmt::format("{}/{}", path, index);
}

float number(const json& j, const std::string& path) {
    if (!j.is_number()) {
        fail(path, "expected a number");
    }
    return j.get<float>();
}

Vec3 vector(const json& j, const std::string& path, std::size_t minSize, float defaultZ) {
    if (!j.is_array() || j.size() < minSize || j.size() > 3) {
        fail(path, fmt::format("expected an array of {} to 3 numbers", minSize));
    }
    Vec3 v{0, 0, defaultZ};
    for (std::size_t i = 0; i < j.size(); ++i) {
        v[static_cast<int>(i)] = number(j[i], at(path, i));
    }
    return v;
}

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

Color color(const json& j, const std::string& path) {
    if (j.is_string()) {
        if (auto c = colorFromHex(j.get<std::string>())) {
            return *c;
        }
        fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) {
        fail(path, "expected a colour [r, g, b] or [r, g, b, a] of 0..1 numbers");
    }
    Color c;
    c.r = number(j[0], at(path, 0));
    c.g = number(j[1], at(path, 1));
    c.b = number(j[2], at(path, 2));
    c.a = j.size() == 4 ? number(j[3], at(path, 3)) : 1.0f;
    return c;
}

OperationArgument argument(const json& j, const std::string& path) {
    if (j.is_null()) {
        return {};
    }
    if (j.is_boolean()) {
        return j.get<bool>();
    }
    if (j.is_number_integer()) {
        return j.get<int>();
    }
    if (j.is_number()) {
        return j.get<float>();
    }
    if (j.is_string()) {
        return j.get<std::string>();
    }
    fail(path, "expected a bool, a number or a string as the argument");
}

void requireObject(const json& j, const std::string& path,
                   std::initializer_list<std::string_view> keys) {
    if (!j.is_object()) {
        fail(path, "expected an object");
    }
    for (const auto& [key, value] : j.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            fail(at(path, key), "unknown key");
        }
    }
}

// The member, or an empty array when absent. Never a copy: pending references point into
// the document until the whole file has been read.
const json& arrayMember(const json& j, const char* key) {
    static const json empty = json::array();
    auto it = j.find(key);
    return it == j.end() ? empty : *it;
}

class Builder {
public:
    Builder(World& world, const ComponentRegistry& registry, Resources& resources)
        : m_world(world), m_registry(registry), m_resources(resources) {}

    void build(const json& scene) {
        requireObject(scene, "", {"objects"});
        const json& objects = arrayMember(scene, "objects");
        if (!objects.is_array()) {
            fail("/objects", "expected an array");
        }
        for (std::size_t i = 0; i < objects.size(); ++i) {
            object(objects[i], at("/objects", i), nullptr);
        }
        for (const PendingRef& ref : m_refs) {
            ref.field.refTraits().set(ref.field.value,
                                      resolve(*ref.value, ref.field.refTraits().type, ref.path));
        }
        for (const PendingEvents& events : m_events) {
            listeners(*events.list, *events.value, events.path);
        }
    }

    std::vector<Ref<GameObject>> roots;

private:
    struct PendingRef {
        FieldRef field;
        const json* value;
        std::string path;
    };
    struct PendingEvents {
        EventList* list;
        const json* value;
        std::string path;
    };

    void remember(const json& j, const std::string& path, Object& object) {
        if (!j.contains("id")) {
            return;
        }
        if (!j["id"].is_string()) {
            fail(at(path, "id"), "expected a string");
        }
        if (!m_ids.emplace(j["id"].get<std::string>(), &object).second) {
            fail(at(path, "id"), "this id is used twice in the file");
        }
    }

    void object(const json& j, const std::string& path, Transform* parent) {
        requireObject(j, path,
                      {"name", "id", "tag", "layer", "active", "position", "rotation", "scale",
                       "components", "children"});
        if (!j.contains("name") || !j["name"].is_string()) {
            fail(at(path, "name"), "every object needs a name (a string)");
        }
        GameObject& made = m_world.createObject(j["name"].get<std::string>());
        if (parent == nullptr) {
            roots.emplace_back(made);
            m_rootObjects.push_back(&made);
        }
        made.transform().setParent(parent, false);
        remember(j, path, made);
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) {
                fail(at(path, "tag"), "expected a string");
            }
            made.setTag(j["tag"].get<std::string>());
        }
        if (j.contains("layer")) {
            made.setLayer(layer(j["layer"], at(path, "layer")));
        }
        transform(j, path, made.transform());
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) {
                fail(at(path, "active"), "expected true or false");
            }
            made.setActive(j["active"].get<bool>());
        }
        const json& components = arrayMember(j, "components");
        if (!components.is_array()) {
            fail(at(path, "components"), "expected an array");
        }
        for (std::size_t i = 0; i < components.size(); ++i) {
            component(components[i], at(at(path, "components"), i), made);
        }
        const json& children = arrayMember(j, "children");
        if (!children.is_array()) {
            fail(at(path, "children"), "expected an array");
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            object(children[i], at(at(path, "children"), i), &made.transform());
        }
    }

    int layer(const json& j, const std::string& path) {
        if (j.is_number_integer()) {
            const int value = j.get<int>();
            if (value >= 0 && value < Layer::Count) {
                return value;
            }
        } else if (j.is_string()) {
            if (auto value = layerFromName(j.get<std::string>())) {
                return *value;
            }
        }
        fail(path, "expected a layer name (\"Default\", \"Ignore Raycast\", \"UI\", ...) or 0..31");
    }

    void transform(const json& j, const std::string& path, Transform& t) {
        if (j.contains("position")) {
            t.setLocalPosition(vector(j["position"], at(path, "position"), 2, 0));
        }
        if (j.contains("rotation")) {
            const json& r = j["rotation"];
            // A single number is the turn about z, the only one a 2D scene needs.
            t.setLocalEulerAngles(r.is_number() ? Vec3(0, 0, r.get<float>())
                                                : vector(r, at(path, "rotation"), 3, 0));
        }
        if (j.contains("scale")) {
            const json& s = j["scale"];
            t.setLocalScale(s.is_number() ? Vec3(s.get<float>())
                                          : vector(s, at(path, "scale"), 2, 1));
        }
    }

    void component(const json& j, const std::string& path, GameObject& owner) {
        requireObject(j, path, {"type", "id", "enabled", "fields"});
        if (!j.contains("type") || !j["type"].is_string()) {
            fail(at(path, "type"), "every component needs a type (a string)");
        }
        const std::string typeName = j["type"].get<std::string>();
        const ComponentType* type = m_registry.find(typeName);
        if (type == nullptr) {
            fail(at(path, "type"), fmt::format("unknown component type '{}'", typeName));
        }
        Component* made = claimRequired(owner, *type);
        if (made == nullptr) {
            made = owner.addComponent(*type);
        }
        if (made == nullptr) {
            fail(at(path, "type"), fmt::format("component type '{}' cannot be added", typeName));
        }
        m_claimed.insert(made);
        remember(j, path, *made);
        if (j.contains("enabled")) {
            if (!j["enabled"].is_boolean()) {
                fail(at(path, "enabled"), "expected true or false");
            }
            made->setEnabled(j["enabled"].get<bool>());
        }
        if (j.contains("fields")) {
            fields(j["fields"], at(path, "fields"), *made);
        }
    }

    // A component that another one required is already there; the file's entry fills it.
    Component* claimRequired(GameObject& owner, const ComponentType& type) {
        for (const auto& existing : owner.components()) {
            if (&existing->type() == &type && !m_claimed.contains(existing.get()) &&
                &type != &componentType<Transform>()) {
                return existing.get();
            }
        }
        return nullptr;
    }

    void fields(const json& j, const std::string& path, Component& component) {
        if (!j.is_object()) {
            fail(path, "expected an object of field values");
        }
        auto described = fieldsOf(component);
        for (const auto& [key, value] : j.items()) {
            auto it = std::find_if(described.begin(), described.end(),
                                   [&](const auto& f) { return f.first == key; });
            if (it == described.end()) {
                fail(at(path, key),
                     fmt::format("'{}' has no field '{}'", component.type().name, key));
            }
            set(it->second, value, at(path, key));
        }
    }

    void set(const FieldRef& field, const json& j, const std::string& path) {
        switch (field.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) {
                fail(path, "expected true or false");
            }
            *static_cast<bool*>(field.value) = j.get<bool>();
            break;
        case FieldKind::Int:
            if (!j.is_number_integer()) {
                fail(path, "expected a whole number");
            }
            *static_cast<int*>(field.value) = j.get<int>();
            break;
        case FieldKind::Float:
            *static_cast<float*>(field.value) = number(j, path);
            break;
        case FieldKind::String:
            if (!j.is_string()) {
                fail(path, "expected a string");
            }
            *static_cast<std::string*>(field.value) = j.get<std::string>();
            break;
        case FieldKind::Vec2:
            if (!j.is_array() || j.size() != 2) {
                fail(path, "expected an array of 2 numbers");
            }
            *static_cast<Vec2*>(field.value) = Vec2(vector(j, path, 2, 0));
            break;
        case FieldKind::Vec3:
            *static_cast<Vec3*>(field.value) = vector(j, path, 2, 0);
            break;
        case FieldKind::Color:
            *static_cast<Color*>(field.value) = color(j, path);
            break;
        case FieldKind::Enum:
            setEnum(field, j, path);
            break;
        case FieldKind::List:
            setList(field, j, path);
            break;
        case FieldKind::Ref:
            m_refs.push_back({field, &j, path});
            break;
        case FieldKind::Asset:
            setAsset(field, j, path);
            break;
        case FieldKind::Events:
            if (!j.is_array()) {
                fail(path, "expected an array of listeners");
            }
            m_events.push_back({static_cast<EventList*>(field.value), &j, path});
            break;
        }
    }

    void setEnum(const FieldRef& field, const json& j, const std::string& path) {
        const EnumTraits& traits = field.enumTraits();
        if (j.is_string()) {
            for (const EnumMember& member : traits.members) {
                if (member.name == j.get<std::string>()) {
                    traits.set(field.value, member.value);
                    return;
                }
            }
        }
        std::string names;
        for (const EnumMember& member : traits.members) {
            names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", member.name);
        }
        fail(path, fmt::format("expected one of {}", names));
    }

    void setList(const FieldRef& field, const json& j, const std::string& path) {
        if (!j.is_array()) {
            fail(path, "expected an array");
        }
        const ListTraits& traits = field.listTraits();
        if (!traits.resize(field.value, j.size())) {
            fail(path, fmt::format("expected exactly {} entries", traits.size(field.value)));
        }
        for (std::size_t i = 0; i < j.size(); ++i) {
            set(traits.element(field.value, i), j[i], at(path, i));
        }
    }

    void setAsset(const FieldRef& field, const json& j, const std::string& path) {
        const AssetTraits& traits = field.assetTraits();
        if (j.is_null()) {
            return;
        }
        if (!j.is_string()) {
            fail(path, "expected a resource path (a string) or null");
        }
        if (!traits.load(field.value, m_resources, j.get<std::string>())) {
            fail(path,
                 fmt::format("{} '{}' could not be loaded", traits.typeName, j.get<std::string>()));
        }
    }

    Object* find(const std::string& reference, const std::string& path) {
        if (reference.starts_with('#')) {
            auto it = m_ids.find(reference.substr(1));
            if (it == m_ids.end()) {
                fail(path,
                     fmt::format("no object or component has the id '{}'", reference.substr(1)));
            }
            return it->second;
        }
        const auto slash = reference.find('/');
        const std::string rootName = reference.substr(0, slash);
        for (GameObject* root : m_rootObjects) {
            if (root->name() != rootName) {
                continue;
            }
            if (slash == std::string::npos) {
                return root;
            }
            if (Transform* found =
                    root->transform().find(std::string_view(reference).substr(slash + 1))) {
                return &found->gameObject();
            }
        }
        fail(path, fmt::format("no object at '{}' in this file", reference));
    }

    Object* resolve(const json& j, const ComponentType* type, const std::string& path) {
        if (j.is_null()) {
            return nullptr;
        }
        if (!j.is_string()) {
            fail(path, "expected a reference: \"#id\", a path of object names, or null");
        }
        Object* found = find(j.get<std::string>(), path);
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
            fail(path, fmt::format("the component there is a '{}', not a '{}'",
                                   component->type().name, type->name));
        }
        auto* object = static_cast<GameObject*>(found);
        for (const auto& component : object->components()) {
            if (type->isInstance(*component)) {
                return component.get();
            }
        }
        fail(path, fmt::format("'{}' has no component '{}'", object->name(), type->name));
    }

    void listeners(EventList& list, const json& j, const std::string& path) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string here = at(path, i);
            const json& entry = j[i];
            requireObject(entry, here, {"target", "component", "call", "argument"});
            if (!entry.contains("component") || !entry["component"].is_string() ||
                !entry.contains("call") || !entry["call"].is_string()) {
                fail(here, "a listener needs \"target\", \"component\" and \"call\"");
            }
            auto* target = static_cast<GameObject*>(
                resolve(entry.value("target", json()), nullptr, at(here, "target")));
            if (target == nullptr) {
                fail(at(here, "target"), "a listener needs a target object");
            }
            const std::string typeName = entry["component"].get<std::string>();
            const std::string operation = entry["call"].get<std::string>();
            auto& components = target->components();
            auto it = std::find_if(components.begin(), components.end(),
                                   [&](const auto& c) { return c->type().name == typeName; });
            if (it == components.end()) {
                fail(at(here, "component"),
                     fmt::format("'{}' has no component '{}'", target->name(), typeName));
            }
            if (!hasOperation(**it, operation)) {
                fail(at(here, "call"),
                     fmt::format("'{}' has no operation '{}'", typeName, operation));
            }
            list.addPersistentListener(
                {Ref<GameObject>(target), typeName, operation,
                 argument(entry.value("argument", json()), at(here, "argument"))});
        }
    }

    World& m_world;
    const ComponentRegistry& m_registry;
    Resources& m_resources;
    std::vector<GameObject*> m_rootObjects;
    std::unordered_map<std::string, Object*> m_ids;
    std::vector<PendingRef> m_refs;
    std::vector<PendingEvents> m_events;
    std::set<Component*> m_claimed;
};

} // namespace

SceneFile::Parsed SceneFile::parse(std::string_view text, std::string_view fileName) {
    try {
        return json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        return Refused{fmt::format("Scene file '{}' refused: malformed JSON at byte {}: {}",
                                   fileName, e.byte, e.what())};
    }
}

SceneFile::Made SceneFile::instantiate(const nlohmann::json& scene, std::string_view fileName,
                                       World& world, const ComponentRegistry& registry,
                                       Resources& resources) {
    Builder builder(world, registry, resources);
    std::string refusal;
    try {
        builder.build(scene);
        return std::move(builder.roots);
    } catch (const Fault& fault) {
        refusal =
            fmt::format("Scene file '{}' refused: at {}: {}", fileName, fault.path, fault.what);
    } catch (const json::exception& e) {
        refusal = fmt::format("Scene file '{}' refused: {}", fileName, e.what());
    }
    for (const Ref<GameObject>& root : builder.roots) {
        if (GameObject* object = root.get()) {
            world.destroyImmediate(*object);
        }
    }
    return Refused{std::move(refusal)};
}

} // namespace engine
