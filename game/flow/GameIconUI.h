// A minigame's icon in the main menu. A click remembers how far the icon grid ("IconsGrid")
// is scrolled, under "MenuYPos", shows the ad banner and moves the app through the loading
// screen to the minigame the icon's name gives: "icon-MgRirovido-Landscape" opens
// "MgRirovidoLandscape". An icon whose second part does not begin with "Mg" is something other than
// a minigame and does nothing but say it was tapped.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

class GameIconUI : public engine::Behaviour,
                   public engine::ui::PointerClickHandler,
                   public engine::ui::PointerEnterHandler,
                   public engine::ui::PointerUpHandler {
public:
    static constexpr std::string_view MENU_Y_POS_KEY = "MenuYPos";

    // The scene an icon of this name opens; none for an icon of something else. A name of
    // fewer than three parts, or with a part 1 shorter than two characters, is an error.
    struct Target {
        bool misnamed = false;
        std::optional<std::string> scene;
    };
    static Target sceneOf(std::string_view iconName);

    void onPointerClick(const engine::ui::PointerEventData& event) override;
    void onPointerEnter(const engine::ui::PointerEventData&) override {}
    void onPointerUp(const engine::ui::PointerEventData&) override {}

private:
    static bool rememberGridPosition();
};

} // namespace game
