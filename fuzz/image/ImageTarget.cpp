// Image files, decoded as every PNG resource and screenshot is read, within the default limits.
#include "engine/render/Png.h"
#include "support/Target.h"

void fuzzing::testOneInput(std::span<const std::uint8_t> input) {
    engine::decodePng(input);
}
