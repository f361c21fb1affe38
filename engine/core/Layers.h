// The engine's object layers. Physics tests and camera culling select objects by layer.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

namespace Layer {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int Count = 32;
} // namespace Layer

// "Default", "Ignore Raycast", "UI", ... to the layer number, or none for unknown names.
std::optional<int> layerFromName(std::string_view name);
std::string_view layerName(int layer);

} // namespace engine
