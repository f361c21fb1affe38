/*
 * Reduces a world to one 64-bit number, so that two runs can be compared without keeping their
 * states. sceneHash() walks the objects and feeds names, transforms and component fields into a
 * running digest, so the order of the visit counts as much as the values.
 */
#include "SceneHash.h"

#include "engine/core/Component.h"
#include "engine/core/FieldJson.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>

namespace testing_support {
namespace {

// FNV-1a: small, and the same digest on every machine.
class Digest : public engine::FieldVisitor {
public:
    void add(std::string_view text) {
        for (unsigned char c : text) {
            m_hash = (m_hash ^ c) * 0x100000001b3u;
        }
        // A separator, so that "ab" + "c" and "a" + "bc" differ.
        m_hash = (m_hash ^ 0xffu) * 0x100000001b3u;
    }
    // Takes the raw bytes, so even a last-bit difference in a float shows; T must be trivially
    // copyable and free of padding.
    template <class T> void addBits(const T& value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        add(std::string_view(bytes, sizeof(T)));
    }
    void field(std::string_view name, engine::FieldRef ref) override {
        add(name);
        // References are written through the object's path, which can match between runs where an
        // address would not.
        add(engine::fieldToJson(ref, &engine::GameObject::path).dump());
    }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325u;
};

} // namespace

std::uint64_t sceneHash(const engine::World& world) {
    Digest digest;
    world.forEachObject([&digest](engine::GameObject& object) {
        digest.add(object.name());
        digest.add(object.tag());
        digest.addBits(object.layer());
        digest.addBits(object.activeSelf());
        const engine::Transform& transform = object.transform();
        digest.addBits(transform.localPosition());
        digest.addBits(transform.localRotation());
        digest.addBits(transform.localScale());
        digest.addBits(transform.childCount());
        for (const auto& component : object.components()) {
            digest.add(component->type().name);
            digest.addBits(component->enabled());
            component->visitFields(digest);
        }
    });
    return digest.value();
}

} // namespace testing_support
