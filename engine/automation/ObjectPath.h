// Names scene objects for automation: a path of object names from a root, joined by "/"
// ("Machine/Holes/hole-3"), or "tag:Player" for the first object with that tag. Inactive
// objects are found too, so that a test can see what is hidden.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class GameObject;
class World;

GameObject* findObject(const World& world, std::string_view path);
std::string objectPath(const GameObject& object);

} // namespace engine
