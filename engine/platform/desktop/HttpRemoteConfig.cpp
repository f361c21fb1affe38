/*
 * Keeps three sets of strings: the defaults, the active set and a fetched set that waits. fetch()
 * fills the waiting set, activate() makes it the active one, and getString() looks in the active
 * set before the defaults, so a fetch alone changes no value a reader sees. One mutex guards them
 * all and is not held while a caller's completion runs.
 */
#include "engine/platform/desktop/HttpRemoteConfig.h"

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

namespace engine::platform {
namespace {

// The document's values, or none when it is not an object of strings (logged).
std::optional<std::map<std::string, std::string>> valuesOf(const WebResult& result,
                                                           const std::string& address) {
    if (!result.ok) {
        Log::warning("Remote configuration not fetched: {}", result.error);
        return std::nullopt;
    }
    // Parsing with exceptions off turns broken JSON into a discarded value, which the object test
    // refuses.
    const nlohmann::json document = nlohmann::json::parse(result.body, nullptr, false);
    if (!document.is_object()) {
        Log::warning("Remote configuration from {} refused: expected a JSON object", address);
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : document.items()) {
        // One value of another type refuses the whole document, so a partial set is never kept.
        if (!value.is_string()) {
            Log::warning("Remote configuration from {} refused at /{}: expected a string", address,
                         key);
            return std::nullopt;
        }
        values.emplace(key, value.get<std::string>());
    }
    return values;
}

} // namespace

void HttpRemoteConfig::setDefaults(std::map<std::string, std::string> defaults) {
    const std::lock_guard lock(m_state->mutex);
    m_state->defaults = std::move(defaults);
}

void HttpRemoteConfig::fetch(double cacheExpirySeconds, Completion done) {
    bool answered = false;
    {
        const std::lock_guard lock(m_state->mutex);
        const std::optional<Clock::time_point>& last = m_state->lastSuccess;
        // With an expiry of 3600, a success 600 seconds ago still counts and nothing is sent. An
        // expiry of 0 always fetches, since no elapsed time is below 0.
        const bool fresh =
            last && Clock::now() - *last < std::chrono::duration<double>(cacheExpirySeconds);
        answered = fresh || m_settings.address.empty();
        m_state->status = !answered ? FetchStatus::Pending
                          : fresh   ? FetchStatus::Success
                                    : FetchStatus::Failure;
    }
    // Called after the lock is released: done may itself call activate() or getString(), which
    // take the same non-recursive mutex.
    if (answered) {
        if (done) {
            done();
        }
        return;
    }
    m_web.send({.url = m_settings.address,
                .onFinished = [state = m_state, address = m_settings.address,
                               done = std::move(done)](const WebResult& result) {
                    // Parsed before locking, so readers do not wait for it.
                    std::optional<Values> values = valuesOf(result, address);
                    {
                        const std::lock_guard lock(state->mutex);
                        state->status = values ? FetchStatus::Success : FetchStatus::Failure;
                        // A failed fetch leaves alone both an earlier set still waiting and the
                        // time of the last success.
                        if (values) {
                            state->fetched = std::move(values);
                            state->lastSuccess = Clock::now();
                        }
                    }
                    if (done) {
                        done();
                    }
                }});
}

FetchStatus HttpRemoteConfig::lastFetchStatus() const {
    const std::lock_guard lock(m_state->mutex);
    return m_state->status;
}

bool HttpRemoteConfig::activate() {
    const std::lock_guard lock(m_state->mutex);
    if (!m_state->fetched) {
        return false;
    }
    m_state->active = std::move(*m_state->fetched);
    // Moving out of the optional does not empty it. Without the reset, a second activate() would
    // replace the active set with the moved-from one.
    m_state->fetched.reset();
    return true;
}

std::string HttpRemoteConfig::getString(const std::string& key) const {
    const std::lock_guard lock(m_state->mutex);
    if (const auto found = m_state->active.find(key); found != m_state->active.end()) {
        return found->second;
    }
    const auto fallback = m_state->defaults.find(key);
    return fallback != m_state->defaults.end() ? fallback->second : std::string{};
}

} // namespace engine::platform
