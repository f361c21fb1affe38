// The errors an app driven through --automation has logged so far, read with its "log" command.
#pragma once

#include "AppProcess.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace e2e {

inline std::vector<std::string> loggedErrors(AppProcess& app) {
    std::vector<std::string> found;
    // Kept whole: a loop over a part of a temporary would outlive it.
    const nlohmann::json log = nlohmann::json::parse(app.ask("log"), nullptr, false);
    if (!log.is_object() || !log.contains("lines")) {
        return {"the app gave no log: " + log.dump()};
    }
    for (const nlohmann::json& line : log["lines"]) {
        if (line.value("level", "") == "error") {
            found.push_back(line.value("text", ""));
        }
    }
    return found;
}

} // namespace e2e
