// The automation driver's analytics commands: what the running app's analytics service has
// logged this run, and events logged as the game would log them.
#include "engine/automation/AutomationDriver.h"
#include "engine/automation/CommandError.h"
#include "engine/base/Service.h"
#include "engine/platform/Analytics.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Refuses the command when no service is registered, so the callers can use the reference without
// a check.
platform::Analytics& runningAnalytics() {
    platform::Analytics* analytics = Service<platform::Analytics>::find();
    if (analytics == nullptr) {
        throw CommandError("no analytics service runs");
    }
    return *analytics;
}

nlohmann::ordered_json eventJson(const platform::AnalyticsEvent& event) {
    // Made an object from the start, so that an event without parameters is written as {} and not
    // as null.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.parameters) {
        // Visiting the variant stores the value it holds in its own type, so a number stays a
        // number in the JSON. The key is captured by name because a structured binding cannot be
        // captured implicitly in older standards.
        std::visit([&, &key = key](const auto& v) { parameters[key] = v; }, value);
    }
    return {{"kind", event.kind == platform::AnalyticsEvent::Kind::Custom ? "custom" : "event"},
            {"name", event.name},
            {"parameters", std::move(parameters)}};
}

} // namespace

AutomationDriver::Json AutomationDriver::analytics(const CommandLine& command) {
    platform::Analytics& service = runningAnalytics();
    // Checked first, as otherwise the word "log" would be read as the number FROM.
    if (command.argumentCount() > 0 && command.argument(0) == "log") {
        if (command.argumentCount() < 2 || command.argumentCount() > 3) {
            throw CommandError("usage: " + std::string(commandNamed("analytics").usage));
        }
        const std::int64_t count = command.argumentCount() == 3 ? command.integer(2) : 1;
        if (count < 1 || count > 1000000) {
            throw CommandError("expected a count from 1 to 1000000");
        }
        for (std::int64_t i = 0; i < count; ++i) {
            // The index tells repeated events apart: a count of 3 logs the name with index 0, 1
            // and 2.
            service.logEvent(command.argument(1), {{"index", i}});
        }
        return {{"logged", count}};
    }
    const std::int64_t from = command.argumentCount() == 1 ? command.integer(0) : 0;
    // Refused before the cast below, where -1 would turn into a huge unsigned position.
    if (from < 0) {
        throw CommandError("expected FROM of at least 0");
    }
    Json events = Json::array();
    for (const platform::AnalyticsEvent& event : service.loggedSince(std::size_t(from))) {
        events.push_back(eventJson(event));
    }
    return {{"from", from}, {"events", std::move(events)}};
}

} // namespace engine
