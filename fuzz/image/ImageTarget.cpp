// Image files, decoded as a PNG resource is for a texture.
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "support/ScratchFolder.h"
#include "support/Target.h"

void fuzzing::testOneInput(std::span<const std::uint8_t> input) {
    fuzzing::scratchFolder().write("image.png", input);
    engine::Resources resources(fuzzing::scratchFolder().path());
    engine::Texture::loadAsset(resources, "image");
}
