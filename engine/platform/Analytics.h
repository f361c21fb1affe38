// The analytics of the app: events with whole-number parameters (the ads' milestones) and
// custom events with a dictionary (the panel's taps, funnels). Logging never waits on the
// network and never loses an event: what a frame logged is kept by the end of that frame, and
// the backend delivers it when it can.
//
// Thread safety: the frame thread's. `endFrame` is the host's, after every frame.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::platform {

using AnalyticsValue = std::variant<std::int64_t, std::string>;

struct AnalyticsEvent {
    enum class Kind { Event, Custom };
    Kind kind = Kind::Event;
    std::string name;
    std::map<std::string, AnalyticsValue> parameters;
};

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void logEvent(std::string_view name,
                          const std::map<std::string, std::int64_t>& parameters) = 0;
    virtual void customEvent(std::string_view name,
                             const std::map<std::string, AnalyticsValue>& parameters) = 0;
    // Every event of the frame is kept by the time this returns, even if the process dies.
    virtual void endFrame() = 0;
    // What this run logged, from the `from`th event on (the automation driver reads it).
    virtual std::vector<AnalyticsEvent> loggedSince(std::size_t from) const = 0;
};

} // namespace engine::platform
