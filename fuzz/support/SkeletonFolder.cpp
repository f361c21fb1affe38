/*
 * Copies the fixture skeleton into the scratch folder once, then overwrites one of its files with
 * each input and loads the whole skeleton from there.
 */
#include "support/SkeletonFolder.h"

#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonData.h"
#include "support/ScratchFolder.h"

#include <string>

namespace fuzzing {
namespace {

constexpr std::string_view kFiles[] = {"skeleton.json", "atlas.json", "atlas.png"};

const ScratchFolder& folder() {
    // A static's initialiser runs once, so later calls skip the copying.
    [[maybe_unused]] static const bool copied = [] {
        for (std::string_view file : kFiles) {
            scratchFolder().copyFixture("skeletons/blocks/" + std::string(file),
                                        "skeletons/fuzz/" + std::string(file));
        }
        return true;
    }();
    return scratchFolder();
}

} // namespace

void readSkeletonWith(std::string_view file, std::span<const std::uint8_t> input) {
    // folder() must come before the write: on the first call its copying would otherwise put the
    // fixture back over the input.
    const ScratchFolder& scratch = folder();
    scratch.write("skeletons/fuzz/" + std::string(file), input);
    // Made afresh, so that no image read for an earlier input is cached.
    engine::Resources resources(scratch.path());
    engine::SkeletonData::loadAsset(resources, "skeletons/fuzz/skeleton");
}

} // namespace fuzzing
