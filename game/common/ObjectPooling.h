// Ready-made inactive copies of template objects, made when the scene starts and handed out
// on request, so that busy effects reuse objects instead of making and destroying them. A
// copy is free while it is inactive in the hierarchy: the caller activates what it gets, and
// deactivating it gives it back. A pool may grow, up to a limit, when every copy is in use.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class ObjectPooling : public engine::Behaviour {
public:
    struct Pool {
        std::string tag;
        engine::Ref<engine::GameObject> Prefab;
        int sinze = 0;
    };

    // Where every copy is placed.
    engine::Ref<engine::Transform> objectParent;
    // The pools as the scene writes them: pool k is poolTags[k], made of poolPrefabs[k], with
    // poolSizes[k] copies at start.
    std::vector<std::string> poolTags;
    std::vector<engine::Ref<engine::GameObject>> poolPrefabs;
    std::vector<int> poolSizes;
    bool CanSpawnNews = false;
    // The size up to which a full pool may grow.
    int MaxSpawnersNews = 0;
    // Each tag's copies, in the order they were made.
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>> poolDictionary;

    void addPool(Pool pool);
    // The pools in order; none, logged, when the scene's lists differ in length.
    std::vector<Pool> pools() const;

    // The first free copy of the tag's pool, inactive, maybe newly grown; none for an unknown
    // tag (logged) or a full pool.
    engine::GameObject* GetObjPool(std::string_view tag);
    void DeactiveAll();
    void DestroyAll();

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void start() override;

private:
    engine::GameObject& makeCopy(const engine::GameObject& original);
};

} // namespace game
