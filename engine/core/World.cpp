/*
 * Drives scene objects through their awake, enable, disable and destroy calls, and creates,
 * copies, finds and frees them. Two flags on a component carry its state: componentAttached sets
 * m_awoken, while goLive and goDead switch m_live, whether the change came from an attach, the
 * component's own switch or its object's activity. These calls may change the lists being walked,
 * so the lifecycle loops take ids first and look each one up again in ObjectTable. Copying runs
 * inside a LifecycleBatch, which puts off waking until the copied fields are in place.
 */
#include "engine/core/World.h"

#include "engine/core/Behaviour.h"
#include "engine/core/FieldRef.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace engine {
namespace {

// The ids of a list, taken before lifecycle calls that may change the list. Objects mostly
// have a handful of components and children, which stay on the stack: switching an object on
// or off allocates nothing, so pooled objects cost nothing to hand out and take back.
class Ids {
public:
    // The list's size picks one store for the whole list: 8 entries all go inline, while 9 all go
    // to the vector, so the ids are never split between the two.
    template <class List, class IdOf> Ids(const List& list, IdOf idOf) {
        if (list.size() > m_inline.size()) {
            m_spilled.reserve(list.size());
        }
        for (const auto& each : list) {
            if (list.size() > m_inline.size()) {
                m_spilled.push_back(idOf(each));
            } else {
                m_inline[m_count++] = idOf(each);
            }
        }
    }
    // An empty m_spilled means the ids are inline; for an empty list begin and end then meet, as
    // m_count is 0.
    const ObjectId* begin() const { return m_spilled.empty() ? m_inline.data() : m_spilled.data(); }
    const ObjectId* end() const {
        return m_spilled.empty() ? m_inline.data() + m_count : m_spilled.data() + m_spilled.size();
    }

private:
    std::array<ObjectId, 8> m_inline{};
    std::size_t m_count = 0;
    std::vector<ObjectId> m_spilled;
};

Ids idsOf(const std::vector<std::unique_ptr<Component>>& components) {
    return Ids(components, [](const auto& c) { return c->id(); });
}

Ids idsOf(const std::vector<Transform*>& transforms) {
    return Ids(transforms, [](const Transform* t) { return t->gameObject().id(); });
}

// The cast is unchecked, so the caller must know that the id was taken from a T. An id no longer
// in the table gives null.
template <class T> T* lookUp(ObjectId id) {
    return static_cast<T*>(ObjectTable::get(id));
}

} // namespace

// The world keeps a reference to the time, which must therefore outlive it.
World::World(const Time& time) : m_time(time), m_sequences(time.clock()) {}

World::~World() {
    m_tearingDown = true;
    // The list is read afresh each round because destroyObjectNow takes the root out of it, and a
    // root created by a callback meanwhile is destroyed too.
    while (!m_roots.empty()) {
        destroyObjectNow(m_roots.back()->gameObject());
    }
}

GameObject& World::createObject(std::string name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& object = *owned;
    // The index is the size before the push, which is the slot the object is about to take; retire
    // relies on it to find the owner without a search.
    object.m_worldIndex = m_objects.size();
    m_objects.push_back(std::move(owned));

    auto transform = std::make_unique<Transform>();
    object.m_transform = transform.get();
    m_roots.push_back(transform.get());
    object.attach(std::move(transform), componentType<Transform>());
    return object;
}

// --- lifecycle ---

void World::componentAttached(Component& component) {
    // While a batch is open only the id is kept, so a component destroyed before the batch ends is
    // skipped later.
    if (m_batchDepth > 0) {
        m_batchedWakes.push_back(component.id());
        return;
    }
    GameObject& object = component.gameObject();
    if (!object.m_activeInHierarchy) {
        return;
    }
    // The flag is set before the call, so awake runs once even if it leads back here, and a
    // setComponentEnabled made inside awake takes effect.
    if (!component.m_awoken) {
        component.m_awoken = true;
        component.awake();
    }
    // Tested after awake, which may have disabled the component, switched its object off or
    // already made it live.
    if (component.m_enabled && !component.m_live && object.m_activeInHierarchy) {
        goLive(component);
    }
}

// Serves first activation and reactivation alike: componentAttached skips awake for a component
// that had it and only makes it live again.
void World::wake(GameObject& object) {
    for (ObjectId id : idsOf(object.m_components)) {
        Component* component = lookUp<Component>(id);
        // An earlier component's call may have switched the object off, which ends the waking. The
        // null test comes first because a freed object's components have left the table too, and
        // the object must not be read then.
        if (component == nullptr || !object.m_activeInHierarchy) {
            continue;
        }
        if (m_batchDepth > 0) {
            m_batchedWakes.push_back(id);
        } else {
            componentAttached(*component);
        }
    }
}

void World::goLive(Component& component) {
    component.m_live = true;
    component.onEnable();
    // onEnable may disable its own component, which runs goDead and clears m_live. Without this
    // second look the behaviour would be enlisted although it is off.
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && component.m_live) {
        m_frameLists.enlist(*behaviour);
    }
}

void World::goDead(Component& component) {
    // The flag is cleared and the behaviour withdrawn before onDisable, so a disable made from
    // inside that call finds nothing left to do.
    component.m_live = false;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        m_frameLists.withdraw(*behaviour);
    }
    component.onDisable();
}

void World::setComponentEnabled(Component& component, bool enabled) {
    component.m_enabled = enabled;
    // Before awake only the wish is stored; componentAttached reads m_enabled once the component's
    // turn comes.
    if (!component.m_awoken) {
        return;
    }
    if (enabled && !component.m_live && component.gameObject().m_activeInHierarchy) {
        goLive(component);
    } else if (!enabled && component.m_live) {
        goDead(component);
    }
}

void World::setObjectActive(GameObject& object, bool active) {
    object.m_activeSelf = active;
    refreshHierarchyActivity(object);
}

// An object is active when its own switch is on and its parent is active. With the parent off, a
// child whose switch is on stays inactive, and it becomes active when the parent does.
void World::refreshHierarchyActivity(GameObject& object) {
    const Transform* parent = object.m_transform->parent();
    const bool active =
        object.m_activeSelf && (!parent || parent->gameObject().m_activeInHierarchy);
    // Descendants depend on this result alone, so when it is unchanged the whole subtree is
    // already right.
    if (active == object.m_activeInHierarchy) {
        return;
    }
    object.m_activeInHierarchy = active;
    if (active) {
        wake(object);
    } else {
        // Sequences stop even for a behaviour that is disabled and so not live; onDisable goes
        // only to live components.
        for (ObjectId id : idsOf(object.m_components)) {
            Component* component = lookUp<Component>(id);
            if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
                behaviour->stopAllSequences();
            }
            if (component != nullptr && component->m_live) {
                goDead(*component);
            }
        }
    }
    for (ObjectId id : idsOf(object.m_transform->children())) {
        if (GameObject* child = lookUp<GameObject>(id)) {
            refreshHierarchyActivity(*child);
        }
    }
}

World::LifecycleBatch::LifecycleBatch(World& world) : m_world(world) {
    ++m_world.m_batchDepth;
}

World::LifecycleBatch::~LifecycleBatch() {
    // Batches nest, and only the outermost one releases the held components.
    if (--m_world.m_batchDepth > 0) {
        return;
    }
    std::vector<ObjectId> wakes;
    // The depth is already 0 here, so components attached by these calls wake at once. Moving the
    // ids to a local list keeps the loop apart from a batch that such a call may open. An id
    // listed twice does no harm, as m_awoken and m_live stop the second round.
    wakes.swap(m_world.m_batchedWakes);
    for (ObjectId id : wakes) {
        if (Component* component = lookUp<Component>(id)) {
            m_world.componentAttached(*component);
        }
    }
}

// --- destruction ---

void World::destroy(Object& object) {
    // A second request in the same frame adds no second entry to the queue.
    if (object.m_destroying) {
        return;
    }
    if (dynamic_cast<Transform*>(&object) != nullptr) {
        Log::error("A transform cannot be destroyed on its own; destroy its object '{}'",
                   static_cast<Transform&>(object).gameObject().name());
        return;
    }
    object.m_destroying = true;
    m_destroyQueue.push_back(object.id());
}

// The order of the tests matters: a Transform is also a Component and must be caught before that
// branch, or it would be removed from under its object.
void World::destroyImmediate(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        destroyObjectNow(*gameObject);
    } else if (dynamic_cast<Transform*>(&object) != nullptr) {
        destroy(object); // refused, with the same message
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        destroyComponentNow(*component);
    }
}

void World::flushDestroys() {
    // onDestroy may ask for more destruction; that happens in this same flush.
    while (!m_destroyQueue.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(m_destroyQueue);
        for (ObjectId id : queue) {
            // With a parent and its child both queued, destroying the parent also removes the
            // child's id, so the child's entry finds null here.
            if (Object* object = ObjectTable::get(id)) {
                destroyImmediate(*object);
            }
        }
    }
}

void World::destroyComponentNow(Component& component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviour->stopAllSequences();
    }
    if (component.m_live) {
        goDead(component);
    }
    // A component that never had awake gets no onDestroy.
    if (component.m_awoken) {
        component.onDestroy();
    }
    auto& components = component.gameObject().m_components;
    // Searched only after the callbacks, which may have shifted the positions in the list. The id
    // must leave the table before the erase frees the component.
    auto it = std::find_if(components.begin(), components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != components.end()) {
        ObjectTable::remove(component.id());
        components.erase(it);
    }
}

void World::destroyObjectNow(GameObject& object) {
    const ObjectId id = object.id();
    // Disable the whole tree first, then tell every component it is going, then free it.
    if (object.m_activeInHierarchy) {
        object.m_activeSelf = false;
        refreshHierarchyActivity(object);
    }
    forEachObjectBelow(object, [](GameObject& each) {
        for (ObjectId cid : idsOf(each.m_components)) {
            Component* component = lookUp<Component>(cid);
            if (component != nullptr && component->m_awoken) {
                // Cleared before the call, so destroying the same object again from within
                // onDestroy does not repeat it.
                component->m_awoken = false;
                component->onDestroy();
            }
        }
    });
    // onDestroy may already have destroyed the object, so it is looked up again. It leaves its
    // sibling list before being freed, so that no list keeps a pointer to it.
    if (GameObject* still = lookUp<GameObject>(id)) {
        Transform& transform = still->transform();
        std::erase(transform.siblings(), &transform);
        transform.m_parent = nullptr;
        retire(*still);
    }
}

// Frees a subtree from the leaves up and makes no lifecycle calls, which must be over by now. The
// child list can be walked directly because retiring a child clears only the child's own list.
void World::retire(GameObject& object) {
    for (Transform* child : object.m_transform->m_children) {
        child->m_parent = nullptr;
        retire(child->gameObject());
    }
    object.m_transform->m_children.clear();
    for (const auto& component : object.m_components) {
        ObjectTable::remove(component->id());
    }
    ObjectTable::remove(object.id());
    // Swap the last object into the freed place so removal stays cheap.
    const std::size_t index = object.m_worldIndex;
    std::unique_ptr<GameObject> owned = std::move(m_objects[index]);
    // With objects A, B, C in slots 0, 1, 2, retiring B moves C to slot 1 and updates its index.
    // If the object is itself last, its slot was just emptied and there is nothing to move.
    if (index + 1 != m_objects.size()) {
        m_objects[index] = std::move(m_objects.back());
        m_objects[index]->m_worldIndex = index;
    }
    m_objects.pop_back();
}

void World::dontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent() != nullptr) {
        Log::warning("Only root objects survive a scene change; '{}' is not a root", object.name());
        return;
    }
    object.m_survivesSceneChange = true;
}

void World::destroySceneObjects() {
    // Destroying a root changes m_roots and may take other roots along, hence the ids. Roots
    // created by callbacks during this loop are not among them and stay.
    for (ObjectId id : idsOf(m_roots)) {
        GameObject* object = lookUp<GameObject>(id);
        if (object != nullptr && !object->m_survivesSceneChange) {
            destroyObjectNow(*object);
        }
    }
}

// --- lookup ---

GameObject* World::find(std::string_view name) const {
    const auto slash = name.find('/');
    // "UI/Panel/Button" looks for a root named "UI" and asks it for "Panel/Button". Several roots
    // may share the name, so an inactive or missing match moves on to the next.
    if (slash != std::string_view::npos) {
        const std::string_view rootName = name.substr(0, slash);
        for (Transform* root : m_roots) {
            if (root->gameObject().name() != rootName) {
                continue;
            }
            Transform* found = root->find(name.substr(slash + 1));
            if (found != nullptr && found->gameObject().activeInHierarchy()) {
                return &found->gameObject();
            }
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    forEachObject([&](GameObject& object) {
        // The walk cannot stop early; the null test keeps the first match in hierarchy order.
        if (found == nullptr && object.activeInHierarchy() && object.name() == name) {
            found = &object;
        }
    });
    return found;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    forEachObject([&](GameObject& object) {
        if (object.activeInHierarchy() && object.compareTag(tag)) {
            found.push_back(&object);
        }
    });
    return found;
}

// --- copies ---

GameObject& World::instantiate(const GameObject& original, Transform* parent) {
    // Fields are copied only once the whole tree exists, since a component may refer to an object
    // copied after it. Only the top object's name gets the suffix.
    LifecycleBatch batch(*this);
    std::vector<std::pair<const Object*, Object*>> copies;
    GameObject& copy = copyTree(original, parent, copies);
    copy.setName(original.name() + "(Clone)");
    copyFields(copies);
    return copy;
}

GameObject& World::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                               Transform* parent) {
    // The inner instantiate ends its own batch with the depth going from 2 to 1, so awake waits
    // and sees the final position and rotation.
    LifecycleBatch batch(*this);
    GameObject& copy = instantiate(original, parent);
    copy.transform().setPosition(position);
    copy.transform().setRotation(rotation);
    return copy;
}

GameObject& World::copyTree(const GameObject& original, Transform* parent,
                            std::vector<std::pair<const Object*, Object*>>& copies) {
    GameObject& copy = createObject(original.name());
    copy.m_tag = original.m_tag;
    copy.m_layer = original.m_layer;
    Transform& from = original.transform();
    Transform& to = copy.transform();
    to.setParent(parent, false);
    // These writes bypass the setters, so markDirty is needed to have the cached world values
    // derived anew.
    to.m_localPosition = from.m_localPosition;
    to.m_localRotation = from.m_localRotation;
    to.m_localScale = from.m_localScale;
    to.markDirty();
    copy.setActive(original.activeSelf());
    copies.emplace_back(&original, &copy);
    copies.emplace_back(&from, &to);

    for (const auto& component : original.m_components) {
        if (component.get() == &from) {
            continue;
        }
        const ComponentType& type = component->type();
        // A type that cannot be created is left out of the copy, and references to such a
        // component keep pointing to the original.
        if (type.create == nullptr) {
            continue;
        }
        Component& made = copy.attach(type.create(), type);
        // The flag is written directly, which works because the open batch holds the component
        // back until after this line.
        made.m_enabled = component->m_enabled;
        copies.emplace_back(component.get(), &made);
    }
    for (const Transform* child : from.children()) {
        copyTree(child->gameObject(), &to, copies);
    }
    return copy;
}

void World::copyFields(const std::vector<std::pair<const Object*, Object*>>& copies) {
    std::unordered_map<const Object*, Object*> remap(copies.begin(), copies.end());
    // Null and objects outside the copied tree are not in the map and come back unchanged.
    auto mapped = [&](Object* original) -> Object* {
        auto it = remap.find(original);
        return it == remap.end() ? original : it->second;
    };
    for (const auto& [from, to] : copies) {
        const auto* source = dynamic_cast<const Component*>(from);
        auto* target = dynamic_cast<Component*>(to);
        // The pairs of game objects and transforms serve the remapping only; copyTree has already
        // set their values.
        if (source != nullptr && target != nullptr &&
            dynamic_cast<const Transform*>(source) == nullptr) {
            copyComponentFields(*source, *target, mapped);
        }
    }
}

} // namespace engine
