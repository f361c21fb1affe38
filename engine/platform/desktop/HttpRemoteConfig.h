// Remote configuration fetched over HTTP: the configured address answers a JSON object of
// keys to strings. A document of another shape is a failed fetch, logged with the address and
// the reason; the values that were current stay so.
#pragma once

#include "engine/platform/RemoteConfig.h"
#include "engine/platform/ServicesConfig.h"
#include "engine/platform/WebRequests.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

namespace engine::platform {

class HttpRemoteConfig final : public RemoteConfig {
public:
    HttpRemoteConfig(WebRequests& web, RemoteConfigSettings settings)
        : m_web(web), m_settings(std::move(settings)), m_state(std::make_shared<State>()) {}

    void setDefaults(std::map<std::string, std::string> defaults) override;
    void fetch(double cacheExpirySeconds, Completion done) override;
    FetchStatus lastFetchStatus() const override;
    bool activate() override;
    std::string getString(const std::string& key) const override;

private:
    using Clock = std::chrono::steady_clock;
    using Values = std::map<std::string, std::string>;

    // Shared with the fetch under way, which may finish after the client is gone.
    struct State {
        std::mutex mutex;
        // All guarded by the mutex.
        Values defaults;
        Values active;
        std::optional<Values> fetched; // not yet activated
        FetchStatus status = FetchStatus::NoFetchYet;
        std::optional<Clock::time_point> lastSuccess;
    };

    WebRequests& m_web;
    const RemoteConfigSettings m_settings;
    std::shared_ptr<State> m_state;
};

} // namespace engine::platform
