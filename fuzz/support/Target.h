// What each fuzz target defines: the loading of one input. support/Entry.cpp hands it the
// inputs of libFuzzer, or of Replay.cpp, and tidies up after each.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fuzzing {

void testOneInput(std::span<const std::uint8_t> input);

inline std::string_view textOf(std::span<const std::uint8_t> input) {
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

} // namespace fuzzing
