// Values the maker can change without a new build: defaults set by the game, a fetch of the
// remote document, and the fetched values made current only when the game activates them.
//
// Thread safety: every call may be made from any thread; the fetch's completion runs on the
// worker that finished it, as a remote-configuration client's does.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine::platform {

enum class FetchStatus { NoFetchYet, Pending, Success, Failure };

class RemoteConfig {
public:
    using Completion = std::function<void()>;

    virtual ~RemoteConfig() = default;
    virtual void setDefaults(std::map<std::string, std::string> defaults) = 0;
    // Fetches unless the last successful fetch is younger than the cache expiry (0: always
    // fetch). `done` runs once the status says how it went, on the worker's thread.
    virtual void fetch(double cacheExpirySeconds, Completion done) = 0;
    virtual FetchStatus lastFetchStatus() const = 0;
    // Makes the last fetched values current; false when nothing new was fetched.
    virtual bool activate() = 0;
    // The current value, else the default, else "".
    virtual std::string getString(const std::string& key) const = 0;
};

const char* toString(FetchStatus status);

} // namespace engine::platform
