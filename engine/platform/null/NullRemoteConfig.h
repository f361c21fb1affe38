// Remote configuration without a service: a fetch completes at once, on the caller's thread,
// with the values it was given (or fails, when given none); the defaults set are kept to read.
#pragma once

#include "engine/platform/RemoteConfig.h"

#include <mutex>
#include <optional>

namespace engine::platform {

class NullRemoteConfig final : public RemoteConfig {
public:
    void setDefaults(std::map<std::string, std::string> defaults) override;
    void fetch(double cacheExpirySeconds, Completion done) override;
    FetchStatus lastFetchStatus() const override;
    bool activate() override;
    std::string getString(const std::string& key) const override;

    // What the next fetches get; none makes them fail.
    void setRemote(std::optional<std::map<std::string, std::string>> values);
    std::map<std::string, std::string> defaults() const;
    int fetches() const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_defaults;
    std::map<std::string, std::string> m_active;
    std::optional<std::map<std::string, std::string>> m_remote;
    std::optional<std::map<std::string, std::string>> m_fetched;
    FetchStatus m_status = FetchStatus::NoFetchYet;
    int m_fetches = 0;
};

} // namespace engine::platform
