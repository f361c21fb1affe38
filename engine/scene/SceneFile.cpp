/*
 * Turns scene text into live objects in two stages: parse makes a JSON document without touching
 * the world, and instantiate walks that document with a Builder that creates objects, components
 * and field values. References between objects are settled in a last pass, once everything they
 * may name exists. The first fault ends the walk by an exception, which instantiate turns into a
 * Refused after destroying the roots made so far.
 */
#include "engine/scene/SceneFile.h"

#include "engine/core/FieldJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFault.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"

#include <fmt/format.h>
#include <set>
#include <unordered_map>

namespace engine {
namespace {

using json = nlohmann::json;

// The member, or an empty array when absent. Never a copy: pending references point into
// the document until the whole file has been read.
const json& arrayMember(const json& j, const char* key) {
    // Static, so the reference returned for an absent member stays valid after the call. A member
    // that is present may be of another type, so callers still check is_array.
    static const json empty = json::array();
    auto it = j.find(key);
    return it == j.end() ? empty : *it;
}

// Holds the state of one instantiate call: the ids, roots and claimed components of a single
// scene. The callback given to m_fields captures this, so a Builder must stay where it was
// constructed and not be copied or moved.
class Builder {
public:
    Builder(World& world, const ComponentRegistry& registry, Resources& resources)
        : m_world(world), m_registry(registry),
          m_fields(resources, [this](const std::string& reference, const std::string& path) {
              return find(reference, path);
          }) {}

    void build(const json& scene) {
        requireJsonObject(scene, "", {"objects"});
        const json& objects = arrayMember(scene, "objects");
        if (!objects.is_array()) {
            refuseAt("/objects", "expected an array");
        }
        for (std::size_t i = 0; i < objects.size(); ++i) {
            object(objects[i], jsonPathAt("/objects", i), nullptr);
        }
        // Only now are all ids and roots known, so a field may refer to an object that stands
        // further down the file.
        m_fields.resolveReferences();
    }

    // Read by instantiate after a fault too, as the list of what has to be destroyed.
    std::vector<Ref<GameObject>> roots;

private:
    void remember(const json& j, const std::string& path, Object& object) {
        if (!j.contains("id")) {
            return;
        }
        if (!j["id"].is_string()) {
            refuseAt(jsonPathAt(path, "id"), "expected a string");
        }
        // Objects and components share one set of ids, so a component cannot reuse the id of an
        // object. emplace leaves the first holder in place and reports the clash.
        if (!m_ids.emplace(j["id"].get<std::string>(), &object).second) {
            refuseAt(jsonPathAt(path, "id"), "this id is used twice in the file");
        }
    }

    // Works depth first in file order: the object itself, then its components, then its children
    // by recursion. A null parent marks a root.
    void object(const json& j, const std::string& path, Transform* parent) {
        requireJsonObject(j, path,
                          {"name", "id", "tag", "layer", "active", "position", "rotation", "scale",
                           "components", "children"});
        if (!j.contains("name") || !j["name"].is_string()) {
            refuseAt(jsonPathAt(path, "name"), "every object needs a name (a string)");
        }
        GameObject& made = m_world.createObject(j["name"].get<std::string>());
        // The root is listed before anything below can refuse the file, and a child is parented at
        // once, so whatever was made can be reached from a listed root when instantiate cleans up.
        if (parent == nullptr) {
            roots.emplace_back(made);
            m_rootObjects.push_back(&made);
        }
        made.transform().setParent(parent, false);
        remember(j, path, made);
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) {
                refuseAt(jsonPathAt(path, "tag"), "expected a string");
            }
            made.setTag(j["tag"].get<std::string>());
        }
        if (j.contains("layer")) {
            made.setLayer(layer(j["layer"], jsonPathAt(path, "layer")));
        }
        transform(j, path, made.transform());
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) {
                refuseAt(jsonPathAt(path, "active"), "expected true or false");
            }
            made.setActive(j["active"].get<bool>());
        }
        const json& components = arrayMember(j, "components");
        if (!components.is_array()) {
            refuseAt(jsonPathAt(path, "components"), "expected an array");
        }
        for (std::size_t i = 0; i < components.size(); ++i) {
            component(components[i], jsonPathAt(jsonPathAt(path, "components"), i), made);
        }
        const json& children = arrayMember(j, "children");
        if (!children.is_array()) {
            refuseAt(jsonPathAt(path, "children"), "expected an array");
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            object(children[i], jsonPathAt(jsonPathAt(path, "children"), i), &made.transform());
        }
    }

    // Takes a number or a name. An integer out of range is refused without being tried as a name:
    // 31 passes, 32 does not.
    int layer(const json& j, const std::string& path) {
        if (const std::optional<int> value = jsonInt(j)) {
            if (*value >= 0 && *value < Layer::Count) {
                return *value;
            }
        } else if (j.is_string()) {
            if (auto value = layerFromName(j.get<std::string>())) {
                return *value;
            }
        }
        refuseAt(path,
                 "expected a layer name (\"Default\", \"Ignore Raycast\", \"UI\", ...) or 0..31");
    }

    // A member that is absent leaves that part of the transform as createObject made it.
    void transform(const json& j, const std::string& path, Transform& t) {
        if (j.contains("position")) {
            t.setLocalPosition(vectorFromJson(j["position"], jsonPathAt(path, "position"), 2, 0));
        }
        if (j.contains("rotation")) {
            const json& r = j["rotation"];
            // A single number is the turn about z, the only one a 2D scene needs.
            t.setLocalEulerAngles(r.is_number()
                                      ? Vec3(0, 0, r.get<float>())
                                      : vectorFromJson(r, jsonPathAt(path, "rotation"), 3, 0));
        }
        if (j.contains("scale")) {
            const json& s = j["scale"];
            t.setLocalScale(s.is_number() ? Vec3(s.get<float>())
                                          : vectorFromJson(s, jsonPathAt(path, "scale"), 2, 1));
        }
    }

    void component(const json& j, const std::string& path, GameObject& owner) {
        requireJsonObject(j, path, {"type", "id", "enabled", "fields"});
        if (!j.contains("type") || !j["type"].is_string()) {
            refuseAt(jsonPathAt(path, "type"), "every component needs a type (a string)");
        }
        const std::string typeName = j["type"].get<std::string>();
        const ComponentType* type = m_registry.find(typeName);
        if (type == nullptr) {
            refuseAt(jsonPathAt(path, "type"),
                     fmt::format("unknown component type '{}'", typeName));
        }
        // Claiming comes before adding; otherwise a component that an earlier entry brought along
        // would stay unfilled beside a second one of its type.
        Component* made = claimRequired(owner, *type);
        if (made == nullptr) {
            made = owner.addComponent(*type);
        }
        if (made == nullptr) {
            refuseAt(jsonPathAt(path, "type"),
                     fmt::format("component type '{}' cannot be added", typeName));
        }
        // Each component serves one entry. With two BoxCollider2D entries, the first claims or
        // adds a collider and marks it here; the second finds it taken and adds another.
        m_claimed.insert(made);
        remember(j, path, *made);
        if (j.contains("enabled")) {
            if (!j["enabled"].is_boolean()) {
                refuseAt(jsonPathAt(path, "enabled"), "expected true or false");
            }
            made->setEnabled(j["enabled"].get<bool>());
        }
        if (j.contains("fields")) {
            m_fields.readFields(*made, j["fields"], jsonPathAt(path, "fields"));
        }
    }

    // A component that another one required is already there; the file's entry fills it.
    Component* claimRequired(GameObject& owner, const ComponentType& type) {
        // Matches the exact type by address, not a base class. Transform is left out, so an entry
        // naming it goes on to addComponent.
        for (const auto& existing : owner.components()) {
            if (&existing->type() == &type && !m_claimed.contains(existing.get()) &&
                &type != &componentType<Transform>()) {
                return existing.get();
            }
        }
        return nullptr;
    }

    // Resolves "#door" to the object or component with the id "door", and other text as a path of
    // names that yields a GameObject. For "Canvas/Panel/Ok" the root name is "Canvas" and
    // "Panel/Ok" is searched below it.
    Object* find(const std::string& reference, const std::string& path) {
        if (reference.starts_with('#')) {
            auto it = m_ids.find(reference.substr(1));
            if (it == m_ids.end()) {
                refuseAt(path, fmt::format("no object or component has the id '{}'",
                                           reference.substr(1)));
            }
            return it->second;
        }
        const auto slash = reference.find('/');
        const std::string rootName = reference.substr(0, slash);
        // Roots may share a name: a path that the first one lacks is tried in the next, while a
        // bare name takes the first in file order.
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
        refuseAt(path, fmt::format("no object at '{}' in this file", reference));
    }

    World& m_world;
    const ComponentRegistry& m_registry;
    std::vector<GameObject*> m_rootObjects;
    std::unordered_map<std::string, Object*> m_ids;
    FieldJsonReader m_fields;
    // Components already matched to an entry of the file; claimRequired passes over them.
    std::set<Component*> m_claimed;
};

} // namespace

// Both failures become a Refused that names the file. A syntax error carries its byte position; an
// out-of-range number does not, so the text is handed to jsonFaultPath to locate it.
SceneFile::Parsed SceneFile::parse(std::string_view text, std::string_view fileName) {
    try {
        return json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        return Refused{fmt::format("Scene file '{}' refused: malformed JSON at byte {}: {}",
                                   fileName, e.byte, e.what())};
    } catch (const json::out_of_range& e) {
        // A number too large for a double ("1e999").
        return Refused{fmt::format("Scene file '{}' refused: at {}: {}", fileName,
                                   jsonFaultPath(text), e.what())};
    }
}

SceneFile::Made SceneFile::instantiate(const nlohmann::json& scene, std::string_view fileName,
                                       World& world, const ComponentRegistry& registry,
                                       Resources& resources) {
    // Declared outside the try block so that its roots outlive the exception and can be destroyed
    // below.
    Builder builder(world, registry, resources);
    std::string refusal;
    try {
        builder.build(scene);
        // The explicit move is needed because a member is not moved from implicitly on return.
        return std::move(builder.roots);
    } catch (const JsonFault& fault) {
        refusal =
            fmt::format("Scene file '{}' refused: at {}: {}", fileName, fault.path, fault.what);
    } catch (const json::exception& e) {
        // Errors thrown by the JSON library itself carry no scene path, so the message has only
        // the library's words.
        refusal = fmt::format("Scene file '{}' refused: {}", fileName, e.what());
    }
    // The roots are held as Refs and looked up again here, so one that no longer resolves is
    // skipped.
    for (const Ref<GameObject>& root : builder.roots) {
        if (GameObject* object = root.get()) {
            world.destroyImmediate(*object);
        }
    }
    return Refused{std::move(refusal)};
}

} // namespace engine
