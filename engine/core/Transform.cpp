/*
 * Keeps each object's place relative to its parent and derives its place in the world on demand.
 * Setters store local values and mark the transform and its descendants dirty; a world read then
 * refreshes whatever is dirty on the way up to the root. World setters convert into the parent's
 * space and go through the local ones. Sibling order is the order of the parent's child list, or
 * of the world's root list for a transform without a parent.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Transform::markDirty() {
    // A dirty transform's descendants are dirty already, so the walk stops there.
    if (m_dirty) {
        return;
    }
    m_dirty = true;
    for (Transform* child : m_children) {
        child->markDirty();
    }
}

void Transform::refresh() const {
    if (!m_dirty) {
        return;
    }
    // Applied from right to left: scale, then rotation, then translation. With scale 2, no
    // rotation and position x = 1, local x = 1 lands at 3.
    Mat4 local = glm::translate(Mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                 glm::scale(Mat4(1.0f), m_localScale);
    if (m_parent != nullptr) {
        // Asking the parent refreshes it first, so a clean transform has only clean ancestors.
        // markDirty relies on this when it stops at a dirty one.
        m_localToWorld = m_parent->localToWorldMatrix() * local;
        m_worldRotation = m_parent->rotation() * m_localRotation;
    } else {
        m_localToWorld = local;
        m_worldRotation = m_localRotation;
    }
    m_dirty = false;
}

void Transform::setLocalPosition(Vec3 position) {
    m_localPosition = position;
    markDirty();
}

void Transform::setLocalRotation(Quat rotation) {
    // Only a unit quaternion converts to a matrix that purely rotates, without scaling as well.
    m_localRotation = glm::normalize(rotation);
    markDirty();
}

void Transform::setLocalScale(Vec3 scale) {
    m_localScale = scale;
    markDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    refresh();
    return m_localToWorld;
}

Vec3 Transform::position() const {
    return Vec3(localToWorldMatrix()[3]);
}

void Transform::setPosition(Vec3 position) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
    setLocalPosition(m_parent ? m_parent->inverseTransformPoint(position) : position);
}

Quat Transform::rotation() const {
    refresh();
    return m_worldRotation;
}

void Transform::setRotation(Quat rotation) {
    setLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * rotation : rotation);
}

Vec3 Transform::lossyScale() const {
    // Undo the world rotation; what remains on the diagonal is the scale.
    const glm::mat3 scaled =
        glm::mat3_cast(glm::inverse(rotation())) * glm::mat3(localToWorldMatrix());
    // A rotated child of an unevenly scaled parent is also skewed; the diagonal leaves that part
    // out, so the scale is approximate there.
    return {scaled[0][0], scaled[1][1], scaled[2][2]};
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Mat4 Transform::worldToLocalMatrix() const {
    const Mat4& toWorld = localToWorldMatrix();
    // A zero scale here or in an ancestor flattens the matrix, which then has no inverse.
    if (glm::determinant(toWorld) != 0) {
        return glm::inverse(toWorld);
    }
    const auto inverted = [](float scale) {
        return scale != 0 ? 1 / scale : 0.0f;
    };
    const Vec3 unscale(inverted(m_localScale.x), inverted(m_localScale.y),
                       inverted(m_localScale.z));
    // Undoes the local steps one by one in reverse order, sending a flattened axis to 0: scale (2,
    // 0, 1) is undone by (0.5, 0, 1). The parent's inverse applies first, and handles its own zero
    // scales the same way.
    const Mat4 toLocal = glm::scale(Mat4(1.0f), unscale) *
                         glm::mat4_cast(glm::inverse(m_localRotation)) *
                         glm::translate(Mat4(1.0f), -m_localPosition);
    return m_parent != nullptr ? toLocal * m_parent->worldToLocalMatrix() : toLocal;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent != nullptr) {
        t = t->m_parent;
    }
    return *t;
}

// A transform counts as a child of itself, which is how setParent also refuses to put one under
// itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->m_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

std::vector<Transform*>& Transform::siblings() {
    return m_parent ? m_parent->m_children : world().m_roots;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) {
        return;
    }
    if (parent != nullptr && parent->isChildOf(*this)) {
        Log::error("Cannot put '{}' under '{}': it would become its own ancestor",
                   gameObject().name(), parent->gameObject().name());
        return;
    }
    // Read before the move, as these are worked out through the old parent.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();

    // siblings() depends on m_parent, so the old list must be left before the parent changes and
    // the new one joined after.
    std::erase(siblings(), this);
    m_parent = parent;
    siblings().push_back(this);
    markDirty();
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1);
        auto safeDivide = [](float a, float b) {
            // World scale 6 under a parent scale of 2 gives local 3. Under a parent scale of 0 no
            // local value could restore it, so the world scale is kept as the local one.
            return b != 0 ? a / b : a;
        };
        setLocalScale({safeDivide(worldScale.x, parentScale.x),
                       safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)});
    }
    world().refreshHierarchyActivity(gameObject());
}

Transform* Transform::getChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::error("'{}' has no child {} (it has {})", gameObject().name(), index, childCount());
        return nullptr;
    }
    return m_children[static_cast<std::size_t>(index)];
}

// Each part of the path names a direct child of the one before, so "Arm/Hand" never finds a Hand
// deeper down. Among children of one name the first in sibling order wins, and an empty path finds
// nothing.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const auto& children = at->m_children;
        auto it = std::find_if(children.begin(), children.end(),
                               [&](Transform* c) { return c->gameObject().name() == name; });
        if (it == children.end()) {
            return nullptr;
        }
        at = *it;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::siblingIndex() const {
    auto& list = const_cast<Transform*>(this)->siblings();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::setSiblingIndex(int index) {
    auto& list = siblings();
    std::erase(list, this);
    // Clamped after the removal, so the list's size means the end. Moving A in A, B, C to 5 leaves
    // B, C, clamps to 2 and gives B, C, A.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::setAsLastSibling() {
    setSiblingIndex(static_cast<int>(siblings().size()));
}

void Transform::detachChildren() {
    while (!m_children.empty()) {
        // setParent takes the child out of m_children, so the front is always the next one and the
        // loop ends.
        m_children.front()->setParent(nullptr, true);
    }
}

} // namespace engine
