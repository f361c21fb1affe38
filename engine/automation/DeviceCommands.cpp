// The automation driver's device commands: the addresses the app asked the system to open and
// the vibrations it asked for, since the last time each was read.
#include "engine/automation/AutomationDriver.h"
#include "engine/automation/CommandError.h"
#include "engine/base/Service.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/Vibrator.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Turns a service that is not registered into a CommandError, so the handlers below can use the
// reference without a null check.
template <class T> T& running(const char* what) {
    T* service = Service<T>::find();
    if (service == nullptr) {
        throw CommandError(std::string("no ") + what + " runs");
    }
    return *service;
}

} // namespace

AutomationDriver::Json AutomationDriver::urls(const CommandLine&) {
    // Starts as an explicit array, so that with nothing opened the answer holds [] and not null.
    Json opened = Json::array();
    for (const auto& [url, outcome] : running<platform::UrlOpener>("URL opener").takeOpened()) {
        opened.push_back({{"url", url}, {"outcome", toString(outcome)}});
    }
    return {{"urls", std::move(opened)}};
}

AutomationDriver::Json AutomationDriver::vibrations(const CommandLine&) {
    // Kept as a reference because it is needed twice: for the requests here and for hasVibrator in
    // the answer.
    platform::Vibrator& vibrator = running<platform::Vibrator>("vibrator");
    Json asked = Json::array();
    for (const platform::Vibrator::Request& request : vibrator.takeRequests()) {
        // A cancel has no pattern or repeat in its entry; the "cancel" key is what tells the two
        // forms apart.
        if (request.cancel) {
            asked.push_back({{"cancel", true}, {"played", request.played}});
            continue;
        }
        Json pattern = Json::array();
        for (const std::chrono::milliseconds span : request.pattern) {
            // Each span goes out as a bare count of milliseconds, so 200ms becomes 200.
            pattern.push_back(span.count());
        }
        asked.push_back({{"pattern", std::move(pattern)},
                         {"repeat", request.repeat},
                         {"played", request.played}});
    }
    return {{"hasVibrator", vibrator.hasVibrator()}, {"vibrations", std::move(asked)}};
}

} // namespace engine
