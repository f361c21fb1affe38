// A folder of its own for the running test, under the system's temporary folder, named after
// the test and the process, so that parallel runs never share one.
#pragma once

#include <filesystem>
#include <string_view>

namespace testing_support {

// "<temp>/orv-<kind>-<pid>-<suite>-<test>"; not made yet.
std::filesystem::path scratchFolder(std::string_view kind);

} // namespace testing_support
