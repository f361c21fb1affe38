// Reads scene files: JSON (comments allowed) describing objects with their transforms,
// components, field values, references and event lists. A file with any fault is refused
// whole, with a message naming the file and the JSON path of the fault.
#pragma once

#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class ComponentRegistry;
class GameObject;
class Resources;
class World;

class SceneFile {
public:
    struct Refused {
        std::string message;
    };
    using Parsed = std::variant<nlohmann::json, Refused>;
    using Made = std::variant<std::vector<Ref<GameObject>>, Refused>;

    // Safe to call on any thread.
    static Parsed parse(std::string_view text, std::string_view fileName);

    // Makes the scene's objects in the world. Their components are not awake yet when this
    // returns: the caller holds a lifecycle batch and commits by ending it, or throws the
    // roots away with destroyImmediate, which calls nothing on them.
    static Made instantiate(const nlohmann::json& scene, std::string_view fileName, World& world,
                            const ComponentRegistry& registry, Resources& resources);
};

} // namespace engine
