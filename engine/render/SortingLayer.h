// The project's sorting layers, in drawing order: everything on a later layer is drawn over
// everything on an earlier one, whatever their order in layer or depth. The list lives here
// only; scene files name the layers, code may also look them up by name.
#pragma once

#include "engine/core/FieldRef.h"

#include <optional>
#include <string_view>

namespace engine {

enum class SortingLayer : int { Background, Default, Foreground, UI, FrontUI };

// The layer's place in the drawing order, or none for a name the project lacks.
std::optional<SortingLayer> sortingLayerNamed(std::string_view name);
std::string_view sortingLayerName(SortingLayer layer);
inline int sortingLayerOrder(SortingLayer layer) {
    return static_cast<int>(layer);
}

template <> struct EnumInfo<SortingLayer> {
    static constexpr EnumMember members[] = {
        {"Background", 0}, {"Default", 1}, {"Foreground", 2}, {"UI", 3}, {"FrontUI", 4},
    };
};

} // namespace engine
