// The desktop's data folder stays where it has always been: the folder asked for, else
// ORVENDALE_DATA_DIR, else the XDG data folder, else the one under the home folder.
#include "engine/platform/desktop/DesktopDataFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using engine::platform::DesktopDataFolder;

namespace {

// Sets the environment variables a case names for the test's length, and restores them.
class Environment {
public:
    void set(const char* name, std::optional<std::string> value) {
        const char* old = std::getenv(name);
        m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }
    ~Environment() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            it->second ? setenv(it->first, it->second->c_str(), 1) : unsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

struct FolderCase {
    const char* name;
    // --data-dir, ORVENDALE_DATA_DIR, XDG_DATA_HOME, HOME; none is unset.
    std::optional<std::string> given, own, xdg, home;
    // Under the case's temporary folder.
    std::string expected;
};

class DesktopDataFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DesktopDataFolderTest, IsWhereItHasAlwaysBeen) {
    const FolderCase& c = GetParam();
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / c.name;
    const auto under = [&](const std::optional<std::string>& p) -> std::optional<std::string> {
        if (!p || p->empty()) {
            return p;
        }
        return (root / *p).string();
    };
    Environment env;
    env.set("ORVENDALE_DATA_DIR", under(c.own));
    env.set("XDG_DATA_HOME", under(c.xdg));
    env.set("HOME", under(c.home));
    const DesktopDataFolder folder(under(c.given).value_or(""));
    EXPECT_EQ(std::filesystem::weakly_canonical(folder.path()),
              std::filesystem::weakly_canonical(root / c.expected));
    std::filesystem::remove_all(root);
}

const FolderCase kFolders[] = {
    {"Given", "asked", "own", "xdg", "home", "asked"},
    {"OwnVariable", std::nullopt, "own", "xdg", "home", "own"},
    {"XdgDataHome", std::nullopt, std::nullopt, "xdg", "home", "xdg/orvendale"},
    {"Home", std::nullopt, std::nullopt, std::nullopt, "home", "home/.local/share/orvendale"},
    {"EmptyVariablesAreUnset", std::nullopt, "", "", "home", "home/.local/share/orvendale"},
};

INSTANTIATE_TEST_SUITE_P(Folders, DesktopDataFolderTest, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
