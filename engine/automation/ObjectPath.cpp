/*
 * Resolves a text to a scene object in one of two ways: a tag prefix leads to a scan over the
 * world's objects, while otherwise the first name selects among the roots and Transform::find
 * follows the rest.
 */
#include "engine/automation/ObjectPath.h"

#include "engine/core/World.h"

namespace engine {
namespace {

constexpr std::string_view kTagPrefix = "tag:";

GameObject* findWithTag(const World& world, std::string_view tag) {
    GameObject* found = nullptr;
    world.forEachObject([&](GameObject& object) {
        // The scan goes on after a match, so the null check is what keeps the first one.
        if (found == nullptr && object.compareTag(tag)) {
            found = &object;
        }
    });
    return found;
}

} // namespace

GameObject* findObject(const World& world, std::string_view path) {
    if (path.starts_with(kTagPrefix)) {
        return findWithTag(world, path.substr(kTagPrefix.size()));
    }
    const std::size_t slash = path.find('/');
    // Without a slash the length is npos, which takes the whole path as the root's name.
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Roots may share a name; the first one that holds the whole path wins.
    for (Transform* root : world.roots()) {
        if (root->gameObject().name() != rootName) {
            continue;
        }
        if (rest.empty()) {
            return &root->gameObject();
        }
        if (Transform* found = root->find(rest)) {
            return &found->gameObject();
        }
    }
    return nullptr;
}

} // namespace engine
