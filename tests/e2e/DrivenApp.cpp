/*
 * Each helper writes one line of the automation protocol and passes it to ask, which parses the
 * reply and records a test failure if it isn't ok. Such a failure doesn't stop the test, so the
 * helpers still return a value.
 */
#include "DrivenApp.h"

#include "LoggedErrors.h"

#include <gtest/gtest.h>

namespace e2e {

// command reads m_data while m_app is being built, which works only because m_data is declared
// before m_app in the class.
DrivenApp::DrivenApp(std::vector<std::string> options) : m_app(command(std::move(options))) {}

std::vector<std::string> DrivenApp::command(std::vector<std::string> options) {
    options.insert(options.begin(), ORV_APP);
    options.insert(options.end(),
                   {"--headless", "--automation", "--data-dir", m_data.path().string()});
    return options;
}

DrivenApp::Json DrivenApp::ask(const std::string& line) {
    const Json answer = Json::parse(m_app.ask(line), nullptr, false);
    EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << line << ": " << answer;
    return answer;
}

bool DrivenApp::onTransition() {
    // A reply without a value counts as a running transition, so reach keeps waiting instead of
    // reporting an early arrival.
    return ask("get GameLoadingScreen GameLoadingScreen onTransition").value("value", true);
}

bool DrivenApp::reach(const std::string& name, int limit) {
    for (int ran = 0; ran < limit; ran += 10) {
        if (scene() == name && !onTransition()) {
            return true;
        }
        frames(10);
    }
    return false;
}

void DrivenApp::tapBy(const std::string& touch, double x, double y) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    ask(touch + " 0 down " + at);
    frames(1);
    ask(touch + " 0 up " + at);
    frames(1);
}

bool DrivenApp::activeInHierarchy(const std::string& path) {
    return ask("find \"" + path + "\"").value("activeInHierarchy", false);
}

std::optional<engine::Image> DrivenApp::screenshot(const std::string& name) {
    const auto file = m_data.path() / name;
    ask("screenshot " + file.string());
    return engine::Image::loadPng(file);
}

std::vector<std::string> DrivenApp::errors() {
    return loggedErrors(m_app);
}

} // namespace e2e
