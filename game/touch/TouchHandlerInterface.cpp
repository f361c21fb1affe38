#include "game/touch/TouchHandlerInterface.h"

#include "engine/base/Service.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/touch/TouchHandlerExtended.h"

#include <algorithm>

namespace game {

void TouchHandlerInterface::start() {
    if (!TouchHandlerExtended::instance) {
        engine::Log::error("'{}' is touchable, but no scene so far carries a "
                           "TouchHandlerExtended: one is made for it",
                           gameObject().name());
        TouchHandlerExtended::Init();
    }
    m_dispatcher = TouchHandlerExtended::instance;
    m_dispatcher->setTouchHandlerInterface(*this);
}

void TouchHandlerInterface::onDestroy() {
    if (TouchHandlerExtended* dispatcher = m_dispatcher.get()) {
        dispatcher->removeTouchHandlerInterface(*this);
    }
    release(actualTouchFingerId);
}

bool TouchHandlerInterface::isPointerOverUIObject() {
    engine::ui::UiSystem* ui = engine::Service<engine::ui::UiSystem>::find();
    if (ui == nullptr) {
        return false;
    }
    const engine::Input& input = engine::Engine::input();
    const engine::Vec2 pointer =
        input.touchCount() > 0 ? input.getTouch(0).position : input.mousePosition();
    const auto hits = ui->events().raycastAll(pointer);
    return std::any_of(hits.begin(), hits.end(), [](const auto& hit) { return hit.isUI; });
}

bool TouchHandlerInterface::isClaimed(int fingerId) {
    return std::find(fingerIds.begin(), fingerIds.end(), fingerId) != fingerIds.end();
}

void TouchHandlerInterface::release(int fingerId) {
    const auto claimed = std::find(fingerIds.begin(), fingerIds.end(), fingerId);
    if (claimed != fingerIds.end()) {
        fingerIds.erase(claimed);
    }
}

} // namespace game
