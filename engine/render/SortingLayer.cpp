/*
 * Translates between layer names and enum values by searching the table in EnumInfo<SortingLayer>,
 * so a layer missing from that table has no name here.
 */
#include "engine/render/SortingLayer.h"

namespace engine {

std::optional<SortingLayer> sortingLayerNamed(std::string_view name) {
    for (const EnumMember& member : EnumInfo<SortingLayer>::members) {
        if (member.name == name) {
            return static_cast<SortingLayer>(member.value);
        }
    }
    return std::nullopt;
}

std::string_view sortingLayerName(SortingLayer layer) {
    for (const EnumMember& member : EnumInfo<SortingLayer>::members) {
        if (member.value == static_cast<int>(layer)) {
            return member.name;
        }
    }
    // Reached only by a value outside the table, such as one cast from 7.
    return {};
}

} // namespace engine
