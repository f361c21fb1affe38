// What the engine knows of a component class: its name (the class name, as scene files and
// the automation driver spell it), how to make one, how to test whether a component is one,
// and which other components it requires on the same object.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Component;
class GameObject;

struct ComponentType {
    std::string name;
    std::string qualifiedName; // with its namespaces, to tell apart classes of the same name
    std::unique_ptr<Component> (*create)() = nullptr; // none for abstract classes
    bool (*isInstance)(const Component&) = nullptr;
    void (*addRequired)(GameObject&) = nullptr;
};

// The name of a class with and without its namespaces, from the compiler's type information.
std::string qualifiedTypeName(const char* mangled);
std::string unqualifiedTypeName(const char* mangled);

// A class may list the components it needs with `using RequiredComponents = std::tuple<A, B>;`.
template <class T> struct RequiredComponentsOf { using type = std::tuple<>; };
template <class T>
requires requires {
    typename T::RequiredComponents;
}
struct RequiredComponentsOf<T> {
    using type = typename T::RequiredComponents;
};

template <class T> const ComponentType& componentType();

} // namespace engine
