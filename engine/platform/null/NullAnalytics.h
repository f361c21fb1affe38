// Analytics that only remember what was logged, for tests and tools.
#pragma once

#include "engine/platform/Analytics.h"

#include <algorithm>

namespace engine::platform {

// Keeps logged events in a single list, in call order and without ever clearing it. Both logging
// methods append to it and loggedSince() copies its tail, so a caller can remember a position and
// later ask for what followed.
class NullAnalytics final : public Analytics {
public:
    void logEvent(std::string_view name,
                  const std::map<std::string, std::int64_t>& parameters) override {
        AnalyticsEvent& event = m_events.emplace_back();
        event.name = name;
        event.parameters.insert(parameters.begin(), parameters.end());
    }
    void customEvent(std::string_view name,
                     const std::map<std::string, AnalyticsValue>& parameters) override {
        m_events.push_back({AnalyticsEvent::Kind::Custom, std::string(name), parameters});
    }
    void endFrame() override {}
    std::vector<AnalyticsEvent> loggedSince(std::size_t from) const override {
        // Clamping makes a start beyond the end give an empty list: from 5 with 3 events held,
        // both iterators are the end.
        return {m_events.begin() + std::ptrdiff_t(std::min(from, m_events.size())), m_events.end()};
    }

private:
    std::vector<AnalyticsEvent> m_events;
};

} // namespace engine::platform
