// Measures the round trip menu → minigame → menu under the loading screen, driven through the
// automation driver: the longest frame of the synchronous load of the minigame beside the
// middle frame of the same run, and the app's resident memory after trip 3 and after the last
// trip (a scene that is gone must leave its textures and sounds behind). Any error the app
// logs fails the run. The app gets the offline services, so a run by hand speaks only to this
// machine too.
//
//     orv_flow_trips [TRIPS] [WIDTHxHEIGHT] [APP]    (default 50 trips at 1280x720, this
//                                                     build's app; another app's build, for
//                                                     runs side by side)
#include "AppProcess.h"
#include "DataDir.h"
#include "LoggedErrors.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

class Trips {
public:
    Trips(const std::string& app, const std::string& size)
        : m_app({app, "--headless", "--automation", "--seed", "5", "--size", size, "--data-dir",
                 m_data.path().string(), "--services", ORV_OFFLINE_SERVICES_FILE}) {}

    bool started() const { return m_app.started(); }
    pid_t pid() const { return m_app.pid(); }

    Json ask(const std::string& line) { return Json::parse(m_app.ask(line), nullptr, false); }
    // One frame, and how long it took the app, in milliseconds.
    double frame() {
        const auto began = Clock::now();
        ask("frames 1");
        return std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    }
    bool idleIn(const std::string& scene) {
        return ask("scene").value("name", "") == scene &&
               !ask("get GameLoadingScreen GameLoadingScreen onTransition").value("value", true);
    }
    // Frames until the scene is `scene` with no transition running; false after `limit`.
    bool reach(const std::string& scene, int limit) {
        for (int ran = 0; ran < limit; ++ran) {
            if (idleIn(scene)) {
                return true;
            }
            m_frames.push_back(frame());
        }
        return false;
    }
    // The frames of a trip's way there; the longest is the load's.
    bool trip(double& longestLoad) {
        ask("call GameLoadingScreen GameLoadingScreen doTransitionToMg MgRirovidoLandscape");
        const std::size_t from = m_frames.size();
        if (!reach("MgRirovidoLandscape", 600)) {
            return false;
        }
        longestLoad =
            std::max(longestLoad, *std::max_element(m_frames.begin() + from, m_frames.end()));
        ask("call GameLoadingScreen GameLoadingScreen doTransitionToMain");
        return reach("MainMenu", 600);
    }
    double middleFrame() {
        std::vector<double> sorted = m_frames;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        return sorted[sorted.size() / 2];
    }
    std::vector<std::string> errors() { return e2e::loggedErrors(m_app); }

private:
    e2e::DataDir m_data;
    e2e::AppProcess m_app;
    std::vector<double> m_frames;
};

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const std::string size = argc > 2 ? argv[2] : "1280x720";
    Trips trips(argc > 3 ? argv[3] : ORV_APP, size);
    if (!trips.started() || !trips.reach("MainMenu", 2000)) {
        std::fprintf(stderr, "the app did not reach its main menu\n");
        return 1;
    }
    // The first load decodes the minigame's pictures; later ones find them kept.
    double firstLoad = 0;
    double longestLoad = 0;
    long afterThird = -1;
    for (int trip = 1; trip <= count; ++trip) {
        if (!trips.trip(trip == 1 ? firstLoad : longestLoad)) {
            std::fprintf(stderr, "trip %d did not come back to the menu\n", trip);
            return 1;
        }
        if (trip == std::min(3, count)) {
            afterThird = residentKiB(trips.pid());
        }
    }
    const long afterLast = residentKiB(trips.pid());
    const double middle = trips.middleFrame();
    std::printf("trips: %d at %s\n", count, size.c_str());
    std::printf("longest frame of the minigame's load: first %.1f ms, later %.1f ms; middle "
                "frame: %.1f ms (%.1f x and %.1f x)\n",
                firstLoad, longestLoad, middle, firstLoad / middle, longestLoad / middle);
    std::printf(
        "resident memory after trip %d: %.1f MiB; after trip %d: %.1f MiB (growth %+.2f MiB)\n",
        std::min(3, count), afterThird / 1024.0, count, afterLast / 1024.0,
        (afterLast - afterThird) / 1024.0);
    const std::vector<std::string> errors = trips.errors();
    for (const std::string& error : errors) {
        std::fprintf(stderr, "error in the log: %s\n", error.c_str());
    }
    return errors.empty() ? 0 : 1;
}
