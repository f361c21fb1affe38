/*
 * Translates between layer numbers and names through one table indexed by layer number.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<std::string_view, Layer::Count> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI",
};

} // namespace

std::optional<int> layerFromName(std::string_view name) {
    // Entries past the listed names are empty, so an empty name would otherwise match one of them.
    if (name.empty()) {
        return std::nullopt;
    }
    for (int layer = 0; layer < Layer::Count; ++layer) {
        if (kNames[layer] == name) {
            return layer;
        }
    }
    return std::nullopt;
}

std::string_view layerName(int layer) {
    return layer >= 0 && layer < Layer::Count ? kNames[layer] : std::string_view{};
}

} // namespace engine
