// The live components of an object that take one kind of event, and the call of each: what
// the event system and the collider presses share.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine::ui {

// Live components of `object` that take events of kind H.
template <class H> std::vector<H*> handlersOn(const GameObject& object) {
    std::vector<H*> live;
    for (const auto& component : object.components()) {
        if (auto* handler = dynamic_cast<H*>(component.get());
            handler && component->isActiveAndEnabled()) {
            live.push_back(handler);
        }
    }
    return live;
}

// A handler may destroy or deactivate anything, so each is looked up again before its call.
template <class H, class Call> void execute(const Ref<GameObject>& target, Call&& call) {
    GameObject* object = target.get();
    if (object == nullptr) {
        return;
    }
    for (H* handler : handlersOn<H>(*object)) {
        call(*handler);
    }
}

} // namespace engine::ui
