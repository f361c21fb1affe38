// A typed reference to one scene field of a component. Components describe their fields once
// through a FieldVisitor; the same description loads scene files, copies objects and answers
// the automation driver's queries. What a component only has while it runs (the animation a
// skeleton plays now) it shows through a LiveStateVisitor, as values of the same kinds.
//
//     void visitFields(FieldVisitor& fields) override {
//         Behaviour::visitFields(fields);
//         fields("speed", speed);
//         fields("figuresObj", figuresObj);
//     }
//     void visitLiveState(LiveStateVisitor& live) const override {
//         Behaviour::visitLiveState(live);
//         live("isPlaying", isPlaying());
//     }
#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Resources.h"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class EventList;
class GameObject;
struct FieldRef;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Color,
    Enum,
    List,
    Ref,
    Asset,
    Events
};

struct EnumMember {
    std::string_view name;
    int value;
};
// Specialise with `static constexpr EnumMember members[] = {{"Pivot", 0}, {"Delta", 1}};`
// to let an enumeration be a scene field, written by member name.
template <class E> struct EnumInfo;

struct EnumTraits {
    std::span<const EnumMember> members;
    int (*get)(const void*);
    void (*set)(void*, int);
};

struct ListTraits {
    std::size_t (*size)(const void*);
    bool (*resize)(void*, std::size_t); // false for fixed-size arrays of another size
    FieldRef (*element)(void*, std::size_t);
};

struct RefTraits {
    const ComponentType* type; // none for a reference to a scene object
    Object* (*get)(const void*);
    void (*set)(void*, Object*);
};

// An asset field holds a std::shared_ptr<const T>; T provides
// `static std::shared_ptr<T> loadAsset(Resources&, std::string_view path)`.
struct AssetTraits {
    std::string_view typeName;
    bool (*load)(void*, Resources&, std::string_view path);
    std::string (*path)(const void*);
    void (*copy)(const void* from, void* to);
};

struct FieldRef {
    FieldKind kind;
    void* value;
    const void* traits = nullptr;

    const EnumTraits& enumTraits() const { return *static_cast<const EnumTraits*>(traits); }
    const ListTraits& listTraits() const { return *static_cast<const ListTraits*>(traits); }
    const RefTraits& refTraits() const { return *static_cast<const RefTraits*>(traits); }
    const AssetTraits& assetTraits() const { return *static_cast<const AssetTraits*>(traits); }
};

template <class T> FieldRef makeFieldRef(T& value);

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view name, FieldRef ref) = 0;

    template <class T> void operator()(std::string_view name, T& value) {
        field(name, makeFieldRef(value));
    }
};

// Live values are read only and may be made for the visit alone: a visitor uses each one
// during its call and keeps no reference to it.
class LiveStateVisitor {
public:
    virtual ~LiveStateVisitor() = default;
    virtual void value(std::string_view name, const FieldRef& ref) = 0;

    template <class T> void operator()(std::string_view name, const T& value) {
        // FieldRef serves writable fields too; nothing writes through a live value.
        this->value(name, makeFieldRef(const_cast<T&>(value)));
    }
};

// Every field of a component, in the order it describes them.
std::vector<std::pair<std::string, FieldRef>> fieldsOf(Component& component);

// Copies the fields of one component onto another of the same type; references go through
// `remap`, which returns the object to refer to instead.
void copyComponentFields(const Component& from, Component& to,
                         const std::function<Object*(Object*)>& remap);

// --- how each C++ type is described ---

template <class U> const std::string& componentTypeNameOf() {
    static const std::string name = unqualifiedTypeName(typeid(U).name());
    return name;
}
template <class T> struct IsStdVector : std::false_type {};
template <class U, class A> struct IsStdVector<std::vector<U, A>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class U, std::size_t N> struct IsStdArray<std::array<U, N>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class U> struct IsRef<Ref<U>> : std::true_type {};
template <class T> struct IsAssetRef : std::false_type {};
template <class U> struct IsAssetRef<std::shared_ptr<const U>> : std::true_type {};

template <class T> const ListTraits& listTraitsOf() {
    static const ListTraits traits{
        [](const void* v) { return static_cast<const T*>(v)->size(); },
        [](void* v, std::size_t n) {
            if constexpr (IsStdVector<T>::value) {
                static_cast<T*>(v)->resize(n);
                return true;
            } else {
                return n == static_cast<T*>(v)->size();
            }
        },
        [](void* v, std::size_t i) { return makeFieldRef((*static_cast<T*>(v))[i]); },
    };
    return traits;
}

template <class E> const EnumTraits& enumTraitsOf() {
    static const EnumTraits traits{
        std::span<const EnumMember>(EnumInfo<E>::members),
        [](const void* v) { return static_cast<int>(*static_cast<const E*>(v)); },
        [](void* v, int x) { *static_cast<E*>(v) = static_cast<E>(x); },
    };
    return traits;
}

template <class U> const RefTraits& refTraitsOf() {
    static const RefTraits traits{
        std::is_same_v<U, GameObject> ? nullptr : &componentType<U>(),
        [](const void* v) -> Object* { return static_cast<const Ref<U>*>(v)->get(); },
        [](void* v, Object* o) { *static_cast<Ref<U>*>(v) = Ref<U>(dynamic_cast<U*>(o)); },
    };
    return traits;
}

template <class U> const AssetTraits& assetTraitsOf() {
    static const AssetTraits traits{
        componentTypeNameOf<U>(),
        [](void* v, Resources& resources, std::string_view path) {
            auto loaded = resources.load<U>(path);
            *static_cast<AssetRef<U>*>(v) = loaded;
            return loaded != nullptr;
        },
        [](const void* v) -> std::string {
            const auto& asset = *static_cast<const AssetRef<U>*>(v);
            return asset ? asset->resourcePath() : std::string{};
        },
        [](const void* from, void* to) {
            *static_cast<AssetRef<U>*>(to) = *static_cast<const AssetRef<U>*>(from);
        },
    };
    return traits;
}

template <class T> FieldRef makeFieldRef(T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return {FieldKind::Bool, &value};
    } else if constexpr (std::is_same_v<T, int>) {
        return {FieldKind::Int, &value};
    } else if constexpr (std::is_same_v<T, float>) {
        return {FieldKind::Float, &value};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {FieldKind::String, &value};
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return {FieldKind::Vec2, &value};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return {FieldKind::Vec3, &value};
    } else if constexpr (std::is_same_v<T, Color>) {
        return {FieldKind::Color, &value};
    } else if constexpr (std::is_enum_v<T>) {
        return {FieldKind::Enum, &value, &enumTraitsOf<T>()};
    } else if constexpr (IsStdVector<T>::value || IsStdArray<T>::value) {
        return {FieldKind::List, &value, &listTraitsOf<T>()};
    } else if constexpr (IsRef<T>::value) {
        return {FieldKind::Ref, &value, &refTraitsOf<typename T::element_type>()};
    } else if constexpr (IsAssetRef<T>::value) {
        return {FieldKind::Asset, &value,
                &assetTraitsOf<std::remove_const_t<typename T::element_type>>()};
    } else if constexpr (std::is_same_v<T, EventList>) {
        return {FieldKind::Events, &value};
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be a scene field");
    }
}

} // namespace engine

// A reference field's traits name the referenced component's type, whose template is defined
// with the object's: every file that declares such a field sees it, whatever it includes first,
// so that no link depends on another file having made that type's code.
#include "engine/core/GameObject.h" // IWYU pragma: keep
