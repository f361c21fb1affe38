// What reading one resource file gave: its contents, or why there are none. Missing, refused
// and unreadable are told apart so that every loader can say which in its one line of error.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T> class ResourceRead {
public:
    static ResourceRead contents(T value) { return ResourceRead(std::move(value), {}); }
    static ResourceRead failure(std::string why) {
        return ResourceRead(std::nullopt, std::move(why), false);
    }
    // Not there at all: for resources that may be left out, no fault.
    static ResourceRead absent(std::string why) {
        return ResourceRead(std::nullopt, std::move(why), true);
    }

    explicit operator bool() const { return m_value.has_value(); }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }

    // Why there are no contents, to follow the resource's name in a log line: "there is no such
    // resource under /root", "could not read /root/a.png: Is a directory", ...
    const std::string& error() const { return m_error; }
    bool missing() const { return m_missing; }

private:
    ResourceRead(std::optional<T> value, std::string error, bool missing = false)
        : m_value(std::move(value)), m_error(std::move(error)), m_missing(missing) {}

    std::optional<T> m_value;
    std::string m_error;
    bool m_missing = false;
};

} // namespace engine
