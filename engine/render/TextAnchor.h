// Where text, or a layout group's children, sit inside a rectangle: one of nine places. World
// text and the UI's text and grids share it.
#pragma once

#include "engine/core/FieldRef.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 across the rectangle, from the left.
inline float horizontalFraction(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
// 0, 0.5 or 1 down the rectangle, from the top.
inline float verticalFraction(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

template <> struct EnumInfo<TextAnchor> {
    static constexpr EnumMember members[] = {
        {"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
        {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
        {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8},
    };
};

} // namespace engine
