// Atlas files, read through the fixtures' skeleton that names them, with the fixtures' image.
#include "support/SkeletonFolder.h"
#include "support/Target.h"

void fuzzing::testOneInput(std::span<const std::uint8_t> input) {
    fuzzing::readSkeletonWith("atlas.json", input);
}
