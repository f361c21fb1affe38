/*
 * Moves values through stages: setRemote() decides what a fetch finds, fetch() sets a copy aside,
 * and activate() makes that copy visible to getString(). One mutex guards every stage.
 */
#include "engine/platform/null/NullRemoteConfig.h"

namespace engine::platform {

void NullRemoteConfig::setDefaults(std::map<std::string, std::string> defaults) {
    const std::lock_guard lock(m_mutex);
    m_defaults = std::move(defaults);
}

void NullRemoteConfig::fetch(double, Completion done) {
    {
        const std::lock_guard lock(m_mutex);
        ++m_fetches;
        // With no remote values this also discards an earlier fetch that was not yet activated.
        m_fetched = m_remote;
        m_status = m_remote ? FetchStatus::Success : FetchStatus::Failure;
    }
    // The lock is released by now, so the callback can call activate() or getString() without
    // deadlocking.
    if (done) {
        done();
    }
}

FetchStatus NullRemoteConfig::lastFetchStatus() const {
    const std::lock_guard lock(m_mutex);
    return m_status;
}

bool NullRemoteConfig::activate() {
    const std::lock_guard lock(m_mutex);
    if (!m_fetched) {
        return false;
    }
    m_active = std::move(*m_fetched);
    // A moved-from optional still holds a value; without the reset a second activate() would
    // replace the active values with the leftovers.
    m_fetched.reset();
    return true;
}

std::string NullRemoteConfig::getString(const std::string& key) const {
    const std::lock_guard lock(m_mutex);
    for (const auto* values : {&m_active, &m_defaults}) {
        if (const auto found = values->find(key); found != values->end()) {
            return found->second;
        }
    }
    return {};
}

void NullRemoteConfig::setRemote(std::optional<std::map<std::string, std::string>> values) {
    const std::lock_guard lock(m_mutex);
    m_remote = std::move(values);
}

std::map<std::string, std::string> NullRemoteConfig::defaults() const {
    const std::lock_guard lock(m_mutex);
    return m_defaults;
}

int NullRemoteConfig::fetches() const {
    const std::lock_guard lock(m_mutex);
    return m_fetches;
}

} // namespace engine::platform
