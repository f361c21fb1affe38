// What the engine log holds for a test to look at: the texts of one level's lines.
#pragma once

#include "engine/log/Log.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// The texts of the lines of `level` logged from sequence number `from` on, oldest first.
std::vector<std::string> logged(engine::LogLevel level, std::uint64_t from);

} // namespace testing_support
