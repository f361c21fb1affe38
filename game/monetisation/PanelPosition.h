// The screen corner the cross-promotion panel sits in. Its own header, so that the game's
// configuration can name the corner without the panel's component.
#pragma once

#include "engine/core/FieldRef.h"

namespace game {

enum class PANEL_POSITION : int { BOTTOM_RIGHT = 0, TOP_RIGHT = 1, BOTTOM_LEFT = 2, TOP_LEFT = 3 };

} // namespace game

template <> struct engine::EnumInfo<game::PANEL_POSITION> {
    static constexpr EnumMember members[] = {
        {"BOTTOM_RIGHT", 0}, {"TOP_RIGHT", 1}, {"BOTTOM_LEFT", 2}, {"TOP_LEFT", 3}};
};
