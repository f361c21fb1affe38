// The real app, headless, driven through --automation with a data folder of its own: each
// command's answer is checked to be ok, and the helpers read what the journey's tests ask most.
#pragma once

#include "AppProcess.h"
#include "DataDir.h"
#include "engine/render/Image.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class DrivenApp {
public:
    using Json = nlohmann::json;

    explicit DrivenApp(std::vector<std::string> options);

    // The answer, checked (as a test expectation) to be ok.
    Json ask(const std::string& line);
    void frames(int n) { ask("frames " + std::to_string(n)); }
    std::string scene() { return ask("scene").value("name", ""); }
    bool onTransition();
    // Runs frames ten at a time until the scene is `name` and no transition runs, at most
    // `limit` frames; whether it got there.
    bool reach(const std::string& name, int limit);
    // A finger's tap at a screen point: down, a frame, up, a frame.
    void tap(double x, double y) { tapBy("touch", x, y); }
    // The same at a world point, through the main camera.
    void tapWorld(double x, double y) { tapBy("touchw", x, y); }
    bool activeInHierarchy(const std::string& path);
    std::optional<engine::Image> screenshot(const std::string& name);
    // The error lines of the app's log since the last `log`.
    std::vector<std::string> errors();

private:
    std::vector<std::string> command(std::vector<std::string> options);
    void tapBy(const std::string& touch, double x, double y);

    DataDir m_data;
    AppProcess m_app;
};

} // namespace e2e
