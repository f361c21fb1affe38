// A piece of behaviour or data attached to a scene object. The engine calls its lifecycle
// steps; the scene file sets the fields it describes through visitFields.
#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {

class GameObject;
class Transform;
class World;
class FieldVisitor;
class LiveStateVisitor;
class OperationVisitor;

class Component : public Object {
public:
    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    World& world() const;
    const ComponentType& type() const { return *m_type; }

    // A disabled component keeps its place and fields but gets no lifecycle calls.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Enabled, awake, and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return m_live; }

    // The fields a scene sets, named as the scene file names them. Subclasses call their
    // base's visitFields first.
    virtual void visitFields(FieldVisitor&) {}
    // What the component has while it runs and no scene sets, for the automation driver to
    // read. Subclasses call their base's visitLiveState first.
    virtual void visitLiveState(LiveStateVisitor& live) const;
    // The operations a scene's event lists and the automation driver may call by name.
    virtual void visitOperations(OperationVisitor&) {}

protected:
    Component() = default;

    // Once, when the object is first active in the hierarchy.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Once, before the component goes away, only if it was ever awake.
    virtual void onDestroy() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* m_gameObject = nullptr;
    const ComponentType* m_type = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_live = false;
};

} // namespace engine
