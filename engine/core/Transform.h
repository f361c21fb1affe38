// Position, rotation and scale of a scene object, relative to its parent, and the ordered
// children that make the scene hierarchy. World values are derived and cached.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string_view>
#include <vector>

namespace engine {

class Transform : public Component {
public:
    Vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(Vec3 position);
    Quat localRotation() const { return m_localRotation; }
    void setLocalRotation(Quat rotation);
    Vec3 localScale() const { return m_localScale; }
    void setLocalScale(Vec3 scale);
    // Degrees, each in [0, 360).
    Vec3 localEulerAngles() const { return toEuler(m_localRotation); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(fromEuler(degrees)); }

    Vec3 position() const;
    void setPosition(Vec3 position);
    Quat rotation() const;
    void setRotation(Quat rotation);
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
    // The world scale as far as a scale vector can tell it (a rotated parent with
    // non-uniform scale skews, which no vector captures).
    Vec3 lossyScale() const;

    const Mat4& localToWorldMatrix() const;
    // A flat transform (a zero scale, as UI elements often have on z) has no inverse; its
    // points are brought into its plane instead.
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }

    Transform* parent() const { return m_parent; }
    Transform& root();
    // Keeping the world position recomputes the local values so the object does not move;
    // otherwise the local values stay and the object moves with its new parent. Becoming
    // one's own ancestor is refused with an error.
    void setParent(Transform* parent, bool worldPositionStays = true);
    bool isChildOf(const Transform& ancestor) const;

    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* getChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    // Children by name, "/"-separated for deeper levels, inactive ones included.
    Transform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    // Every child becomes a root, keeping its world position.
    void detachChildren();

private:
    friend class World;

    void markDirty();
    void refresh() const;
    std::vector<Transform*>& siblings();

    Vec3 m_localPosition{0, 0, 0};
    Quat m_localRotation = identityRotation();
    Vec3 m_localScale{1, 1, 1};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;

    mutable bool m_dirty = true;
    mutable Mat4 m_localToWorld{1.0f};
    mutable Quat m_worldRotation = identityRotation();
};

} // namespace engine
