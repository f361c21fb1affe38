// Finds scene objects for automation: by a path of object names from a root, joined by "/"
// ("Machine/Holes/hole-3"), or by "tag:Player" for the first object with that tag. Inactive
// objects are found too, so that a test can see what is hidden.
#pragma once

#include <string_view>

namespace engine {

class GameObject;
class World;

// The object at `path`, as GameObject::path() names it, or none.
GameObject* findObject(const World& world, std::string_view path);

} // namespace engine
