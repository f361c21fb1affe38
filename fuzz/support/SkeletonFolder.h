// The skeleton and atlas targets' folder: the two-block skeleton of the tests' fixtures, its
// atlas and its image, with one of its files replaced by the input before each read.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fuzzing {

// Reads the skeleton with `file` ("skeleton.json" or "atlas.json") holding `input`.
void readSkeletonWith(std::string_view file, std::span<const std::uint8_t> input);

} // namespace fuzzing
