/*
 * Keeps a list of copies under each tag and lends them out by tag. The scene's three parallel
 * lists are joined by pools(), start() builds poolDictionary from them, and GetObjPool() searches
 * that dictionary. No record is kept of what is lent: a copy's activity in the hierarchy is the
 * sole sign, so switching copies on and off is what moves them out of and into the free set.
 */
#include "game/common/ObjectPooling.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace game {

using engine::GameObject;
using engine::Ref;

void ObjectPooling::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("objectParent", objectParent);
    fields("poolTags", poolTags);
    fields("poolPrefabs", poolPrefabs);
    fields("poolSizes", poolSizes);
    fields("CanSpawnNews", CanSpawnNews);
    fields("MaxSpawnersNews", MaxSpawnersNews);
}

void ObjectPooling::visitOperations(engine::OperationVisitor& ops) {
    ops("DeactiveAll", [this] { DeactiveAll(); });
    ops("DestroyAll", [this] { DestroyAll(); });
}

// Appends one entry to each list, which keeps their lengths equal. It makes no copies itself: that
// happens in start(), so a pool has to be added before then.
void ObjectPooling::addPool(Pool pool) {
    poolTags.push_back(std::move(pool.tag));
    poolPrefabs.push_back(pool.Prefab);
    poolSizes.push_back(pool.sinze);
}

std::vector<ObjectPooling::Pool> ObjectPooling::pools() const {
    // The loop below uses one index for all three lists and would run past the end of a shorter
    // one.
    if (poolTags.size() != poolPrefabs.size() || poolTags.size() != poolSizes.size()) {
        engine::Log::error("ObjectPooling '{}' has {} poolTags, {} poolPrefabs and {} poolSizes; "
                           "each pool needs one of each",
                           gameObject().path(), poolTags.size(), poolPrefabs.size(),
                           poolSizes.size());
        return {};
    }
    std::vector<Pool> all;
    for (std::size_t k = 0; k < poolTags.size(); ++k) {
        all.push_back({poolTags[k], poolPrefabs[k], poolSizes[k]});
    }
    return all;
}

// A bad entry ends the whole set-up: pools made before it stay usable, those after it are not
// made.
void ObjectPooling::start() {
    poolDictionary.clear();
    for (const Pool& pool : pools()) {
        if (poolDictionary.contains(pool.tag)) {
            engine::Log::error("ObjectPooling '{}': the tag '{}' is used by two pools; the pools "
                               "from there on are not made",
                               gameObject().path(), pool.tag);
            return;
        }
        if (!pool.Prefab) {
            engine::Log::error("ObjectPooling '{}': pool '{}' has no Prefab", gameObject().path(),
                               pool.tag);
            return;
        }
        std::vector<Ref<GameObject>> copies;
        // A size of zero or less gives an empty pool. Its tag is known, but it can never grow,
        // since growth copies the pool's first member.
        for (int i = 0; i < pool.sinze; ++i) {
            copies.emplace_back(makeCopy(*pool.Prefab));
        }
        poolDictionary.emplace(pool.tag, std::move(copies));
    }
}

GameObject& ObjectPooling::makeCopy(const GameObject& original) {
    GameObject& copy = world().instantiate(original, &transform());
    copy.setActive(false);
    copy.transform().setParent(objectParent.get());
    return copy;
}

GameObject* ObjectPooling::GetObjPool(std::string_view tag) {
    const auto found = poolDictionary.find(tag);
    if (found == poolDictionary.end()) {
        engine::Log::error("Error pooling no contine{}", tag);
        return nullptr;
    }
    std::vector<Ref<GameObject>>& copies = found->second;
    for (const Ref<GameObject>& copy : copies) {
        GameObject* object = copy.get();
        // Being found does not reserve a copy: two requests without an activation in between
        // return the same object. References that no longer lead to an object are passed over,
        // though they still count towards the pool's size.
        if (object != nullptr && !object->activeInHierarchy()) {
            return object;
        }
    }
    const int count = static_cast<int>(copies.size());
    // The template for growth is the first copy, not the Prefab, so that copy must still exist.
    // With 3 copies, all in use, and a limit of 5, the pool can grow twice.
    if (CanSpawnNews && count > 0 && count < MaxSpawnersNews && copies.front()) {
        return &*copies.emplace_back(makeCopy(*copies.front()));
    }
    return nullptr;
}

// Goes by poolTags, where a tag may have no pool yet, or none any more after DestroyAll(); those
// are skipped.
void ObjectPooling::DeactiveAll() {
    for (const std::string& tag : poolTags) {
        const auto found = poolDictionary.find(tag);
        if (found == poolDictionary.end()) {
            continue;
        }
        for (const Ref<GameObject>& copy : found->second) {
            if (GameObject* object = copy.get()) {
                object->setActive(false);
            }
        }
    }
}

void ObjectPooling::DestroyAll() {
    for (auto& [tag, copies] : poolDictionary) {
        for (const Ref<GameObject>& copy : copies) {
            if (GameObject* object = copy.get()) {
                world().destroy(*object);
            }
        }
    }
    // The tags are forgotten along with the copies, so a later GetObjPool() logs an unknown tag
    // and returns null until start() has filled the dictionary again.
    poolDictionary.clear();
}

} // namespace game
