// Scene field values in JSON, both ways, as scene files write them (docs/scene-format.md):
// vectors and colours as arrays, enumerations by member name, references by the names a
// document gives objects, assets as resource paths, event lists as their listeners. Scene
// files are read with it; the automation driver writes its answers with it.
#pragma once

#include "engine/core/FieldRef.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class Component;
class EventList;
class GameObject;
class Resources;

// How a document names the object a reference points at.
using ObjectNamer = std::function<std::string(const GameObject&)>;

// A reference to a component is written as its object's name; one to nothing as null.
nlohmann::ordered_json fieldToJson(const FieldRef& field, const ObjectNamer& nameOf);
// The shortest decimal that reads back as the same float, so 0.1f answers 0.1.
double tidyNumber(float value);

// An array of minSize to 3 numbers; a missing z is defaultZ. Throws a JsonFault otherwise.
Vec3 vectorFromJson(const nlohmann::json& j, const std::string& path, std::size_t minSize,
                    float defaultZ);

// Sets fields from JSON values. A value that does not fit its field throws a JsonFault at the
// value's path. References and event lists may name objects that come later in the document,
// so they are set only by resolveReferences, once every object is made; the JSON they were
// read from must live until then.
class FieldJsonReader {
public:
    // The object the reference names, or a JsonFault at `path` saying why there is none.
    using ObjectFinder =
        std::function<Object*(const std::string& reference, const std::string& path)>;

    FieldJsonReader(Resources& resources, ObjectFinder find);

    // Each member of `fields` sets the component's field of that name.
    void readFields(Component& component, const nlohmann::json& fields, const std::string& path);
    void read(const FieldRef& field, const nlohmann::json& j, const std::string& path);
    void resolveReferences();

private:
    struct PendingRef {
        FieldRef field;
        const nlohmann::json* value;
        std::string path;
    };
    struct PendingEvents {
        EventList* list;
        const nlohmann::json* value;
        std::string path;
    };

    void readEnum(const FieldRef& field, const nlohmann::json& j, const std::string& path);
    void readList(const FieldRef& field, const nlohmann::json& j, const std::string& path);
    void readAsset(const FieldRef& field, const nlohmann::json& j, const std::string& path);
    Object* resolve(const nlohmann::json& j, const ComponentType* type, const std::string& path);
    void readListeners(EventList& list, const nlohmann::json& j, const std::string& path);

    Resources& m_resources;
    ObjectFinder m_find;
    std::vector<PendingRef> m_refs;
    std::vector<PendingEvents> m_events;
};

} // namespace engine
