// The app's configuration for its ads and its cross-promotion.
#pragma once

#include "game/monetisation/PanelPosition.h"

#include <string_view>

namespace game {

class GameData {
public:
    // The referrer of the cross-promotion's store links.
    static constexpr std::string_view PELLORAADS_SOURCE = "orvendale";
    // The app's own store package id, which the cross-promotion never offers.
    static constexpr std::string_view PACKAGE_ID = "com.pellora.orvendale";
    // The corner of the cross-promotion panel.
    static constexpr PANEL_POSITION PELLORA_PANEL_POSITION = PANEL_POSITION::TOP_RIGHT;
};

} // namespace game
