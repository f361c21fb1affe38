/*
 * Names a temporary path after the running test.
 */
#include "support/ScratchFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace testing_support {

std::filesystem::path scratchFolder(std::string_view kind) {
    // Null outside a running test, so call this only from within one.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name();
    // Parameterised names hold slashes, which would nest folders: Sizes/0 becomes Sizes-0.
    std::ranges::replace(name, '/', '-');
    return std::filesystem::temp_directory_path() /
           ("orv-" + std::string(kind) + "-" + std::to_string(::getpid()) + "-" + name);
}

} // namespace testing_support
