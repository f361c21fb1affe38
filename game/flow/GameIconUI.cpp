/*
 * Turns a click on a menu icon into a change of scene. The object's name is split at its dashes to
 * give the scene; then the grid's position is stored, the banner shown and the loading screen
 * asked to move. A bad name, an icon of another kind or a missing grid ends the click before the
 * banner appears.
 */
#include "game/flow/GameIconUI.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameLoadingScreen.h"
#include "game/monetisation/AdmobAds.h"

#include <vector>

namespace game {

namespace {

// Keeps empty parts, so "a--b" gives "a", "" and "b", and a name without the separator gives one
// part. The parts are views into the name, which must outlive them.
std::vector<std::string_view> split(std::string_view name, char at) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t to = name.find(at, from);
        parts.push_back(name.substr(from, to - from));
        if (to == std::string_view::npos) {
            return parts;
        }
        from = to + 1;
    }
}

} // namespace

GameIconUI::Target GameIconUI::sceneOf(std::string_view iconName) {
    const std::vector<std::string_view> parts = split(iconName, '-');
    if (parts.size() < 3 || parts[1].size() < 2) {
        return {true, std::nullopt};
    }
    if (parts[1].substr(0, 2) != "Mg") {
        return {};
    }
    // Parts after the third are ignored: "icon-MgA-B-C" gives "MgAB".
    return {false, std::string(parts[1]) + std::string(parts[2])};
}

void GameIconUI::onPointerClick(const engine::ui::PointerEventData&) {
    const std::string& name = gameObject().name();
    engine::Log::info("Hee-Heeee {}", name);
    const Target target = sceneOf(name);
    if (target.misnamed) {
        engine::Log::error("GameIconUI: icon '{}' is not named <icon>-Mg<game>-<variant>", name);
        return;
    }
    // The position is stored only once the icon is known to open a scene, and before the loading
    // screen can replace the menu that holds the grid.
    if (!target.scene || !rememberGridPosition()) {
        return;
    }
    if (AdmobAds::instance) {
        AdmobAds::instance->showAdmobBanner();
    }
    engine::GameObject* screenObject = engine::GameObject::find("GameLoadingScreen");
    auto* screen =
        screenObject != nullptr ? screenObject->getComponent<GameLoadingScreen>() : nullptr;
    if (screen != nullptr) {
        screen->doTransitionToMg(*target.scene);
    }
}

bool GameIconUI::rememberGridPosition() {
    engine::GameObject* grid = engine::GameObject::find("IconsGrid");
    auto* rect = grid != nullptr ? grid->getComponent<engine::ui::RectTransform>() : nullptr;
    if (rect == nullptr) {
        engine::Log::error("GameIconUI: the menu has no icon grid 'IconsGrid' to remember");
        return false;
    }
    engine::Preferences& prefs = engine::Engine::prefs();
    prefs.setFloat(MENU_Y_POS_KEY, rect->anchoredPosition.y);
    engine::Log::info("{} {}", MENU_Y_POS_KEY, prefs.getFloat(MENU_Y_POS_KEY));
    return true;
}

} // namespace game
