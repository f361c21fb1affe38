/*
 * Shows that the package list is the configured names when the file path is empty, and the file's
 * lines when a path is given. With a file, each list() call reads it afresh.
 */
#include "engine/platform/desktop/DesktopInstalledPackages.h"

#include <fstream>
#include <gtest/gtest.h>

using engine::platform::DesktopInstalledPackages;
using Packages = std::vector<std::string>;

namespace {

TEST(DesktopInstalledPackages, TheConfiguredListUnlessAFileIsGiven) {
    EXPECT_EQ(DesktopInstalledPackages({"com.pellora.zoo"}, {}).list(),
              Packages{"com.pellora.zoo"});
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "orv-installed-packages.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // list() reads it. Comment, blank line, spaces and carriage return must all drop out.
    std::ofstream(file)
        << "# what the tester has installed\ncom.pellora.trains\n\n  com.pellora.farm \r\n";
    const DesktopInstalledPackages fromFile({"com.pellora.zoo"}, file);
    EXPECT_EQ(fromFile.list(), (Packages{"com.pellora.trains", "com.pellora.farm"}));
    // Read again on every call: an app installed meanwhile is seen.
    std::ofstream(file, std::ios::app) << "com.pellora.zoo\n";
    EXPECT_EQ(fromFile.list(),
              (Packages{"com.pellora.trains", "com.pellora.farm", "com.pellora.zoo"}));
    std::filesystem::remove(file);
    EXPECT_TRUE(fromFile.list().empty());
}

} // namespace
