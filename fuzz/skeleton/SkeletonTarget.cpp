// Skeleton files, read with the fixtures' atlas and image.
#include "support/SkeletonFolder.h"
#include "support/Target.h"

void fuzzing::testOneInput(std::span<const std::uint8_t> input) {
    fuzzing::readSkeletonWith("skeleton.json", input);
}
