// The running instance of each engine service, for code that is not handed one: a component
// made by a scene file finds its system here. The runtime installs every service for the life
// of the engine; a module asks only for services of its own level or below, so reaching a
// service adds no include arrow upward.
#pragma once

#include <cassert>
#include <memory>
#include <utility>

namespace engine {

template <class T> class Service {
public:
    static T& get() {
        assert(s_instance != nullptr && "the service is not running");
        return *s_instance;
    }
    static T* find() { return s_instance; }

private:
    template <class U> friend class Installed;
    static inline T* s_instance = nullptr;
};

template <class T> T& service() {
    return Service<T>::get();
}

// Owns a service and makes it the running one until it is reset or destroyed. One instance of
// a service runs at a time.
template <class T> class Installed {
public:
    Installed() = default;
    explicit Installed(std::unique_ptr<T> instance) : m_instance(std::move(instance)) {
        assert(Service<T>::s_instance == nullptr && "one running instance of a service");
        Service<T>::s_instance = m_instance.get();
    }
    Installed(Installed&& other) noexcept : m_instance(std::move(other.m_instance)) {}
    Installed& operator=(Installed&& other) noexcept {
        if (this != &other) {
            reset();
            m_instance = std::move(other.m_instance);
        }
        return *this;
    }
    ~Installed() { reset(); }

    void reset() {
        if (m_instance != nullptr && Service<T>::s_instance == m_instance.get()) {
            Service<T>::s_instance = nullptr;
        }
        m_instance.reset();
    }

    T& operator*() const { return *m_instance; }
    T* operator->() const { return m_instance.get(); }
    explicit operator bool() const { return m_instance != nullptr; }

private:
    std::unique_ptr<T> m_instance;
};

} // namespace engine
