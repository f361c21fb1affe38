/*
 * Answers afresh on each call, raycasting the interface at one screen point; a second finger is
 * not considered.
 */
#include "game/touch/PointerOverUI.h"

#include "engine/base/Service.h"
#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace game {

bool isPointerOverUI() {
    engine::ui::UiSystem* ui = engine::Service<engine::ui::UiSystem>::find();
    if (ui == nullptr) {
        return false;
    }
    const engine::Input& input = engine::Engine::input();
    const engine::Vec2 pointer =
        input.touchCount() > 0 ? input.getTouch(0).position : input.mousePosition();
    // A hit counts only with its isUI flag set, so a non-empty list alone does not mean yes.
    const auto hits = ui->events().raycastAll(pointer);
    return std::any_of(hits.begin(), hits.end(), [](const auto& hit) { return hit.isUI; });
}

} // namespace game
