// A resource that a scene needs is there and whole, or the scene is refused: missing,
// unreadable and damaged files are one fault. A first scene refused ends the run with exit 1;
// a scene refused later leaves the app playing where it was.
#include "AppProcess.h"
#include "DataDir.h"
#include "LoggedErrors.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing::Contains;
using testing::HasSubstr;

namespace {

// Pictures at both sizes, so that the tier the screen draws is damaged too: the machine's
// skeleton, which only the minigame shows, and the machine's icon, which only the menu shows.
const std::vector<std::string> kMachineAtlas = {"Game/skeletons/machine/atlas.png",
                                                "Game/skeletons/machine/atlas@720.png"};
const std::vector<std::string> kMachineIcon = {"Game/art/icon-machine.png",
                                               "Game/art/icon-machine@720.png"};

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> spoil;
};

void truncate(const fs::path& file) {
    fs::resize_file(file, fs::file_size(file) / 2);
}
void garble(const fs::path& file) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, '\x5a');
}
void replaceByFolder(const fs::path& file) {
    fs::remove(file);
    fs::create_directory(file);
}

const Damage kDamages[] = {
    {"deleted",
     [](const fs::path& file) {
         fs::remove(file);
     }},
    {"truncated", truncate},
    {"garbage", garble},
    {"a folder in its place", replaceByFolder},
};

// The app's built resources, copied so that one test can damage them.
class DamagedResources {
public:
    DamagedResources() { fs::copy(ORV_APP_RESOURCES, root(), fs::copy_options::recursive); }
    fs::path root() const { return m_folder.path() / "resources"; }
    void spoil(const std::vector<std::string>& files, const Damage& damage) const {
        for (const std::string& file : files) {
            damage.spoil(root() / file);
        }
    }

private:
    e2e::DataDir m_folder;
};

TEST(DamagedResourcesEndToEnd, AFirstSceneWithADamagedResourceIsRefused) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        const DamagedResources resources;
        resources.spoil(kMachineAtlas, damage);
        const e2e::DataDir data;
        e2e::AppProcess app({ORV_APP, "--headless", "--scene", "MgRirovidoLandscape", "--frames",
                             "30", "--resources", resources.root().string(), "--data-dir",
                             data.path().string()});
        EXPECT_EQ(app.finish(), 1);
    }
}

// The loading screen lifts again on the scene the child was in, whichever way it went.
TEST(DamagedResourcesEndToEnd, ASceneThatIsRefusedLeavesTheChildWhereItWas) {
    struct Trip {
        const char* from;
        const std::vector<std::string>* damaged;
        const char* call;
        const char* refused;
    };
    const Trip trips[] = {
        {"MainMenu", &kMachineAtlas, "doTransitionToMg MgRirovidoLandscape", "MgRirovidoLandscape"},
        {"MgRirovidoLandscape", &kMachineIcon, "doTransitionToMain", "MainMenu"},
    };
    for (const Trip& trip : trips) {
        SCOPED_TRACE(trip.from);
        const DamagedResources resources;
        resources.spoil(*trip.damaged, kDamages[1]);
        const e2e::DataDir data;
        e2e::AppProcess app({ORV_APP, "--headless", "--automation", "--scene", trip.from,
                             "--resources", resources.root().string(), "--data-dir",
                             data.path().string()});
        const auto ask = [&](const std::string& line) {
            return Json::parse(app.ask(line), nullptr, false);
        };
        ask("frames 30");
        ask(std::string("call GameLoadingScreen GameLoadingScreen ") + trip.call);
        ask("frames 240");
        EXPECT_EQ(ask("scene")["name"], trip.from);
        EXPECT_EQ(ask("get GameLoadingScreen GameLoadingScreen onTransition")["value"], false)
            << "the loading screen lifts again";
        const std::vector<std::string> errors = e2e::loggedErrors(app);
        EXPECT_THAT(errors, Contains(HasSubstr((*trip.damaged)[0].substr(0, 20))));
        EXPECT_THAT(errors, Contains(HasSubstr(std::string("Scene file 'scenes/") + trip.refused +
                                               "' refused")));
        EXPECT_EQ(ask("quit")["ok"], true);
        EXPECT_EQ(app.finish(), 0);
    }
}

TEST(DamagedResourcesEndToEnd, AResourcesFolderThatIsNotThereEndsTheStart) {
    const e2e::DataDir data;
    e2e::AppProcess app({ORV_APP, "--headless", "--frames", "3", "--resources",
                         (data.path() / "none").string(), "--data-dir", data.path().string()});
    EXPECT_EQ(app.finish(), 1);
}

} // namespace
