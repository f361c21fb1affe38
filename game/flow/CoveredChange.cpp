#include "game/flow/CoveredChange.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/log/Log.h"
#include "game/flow/FadeLocalTransition.h"

namespace game {

void CoveredChange::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("fade", fade);
    fields("onCovered", onCovered);
}

void CoveredChange::visitOperations(engine::OperationVisitor& ops) {
    ops("play", [this] { play(); });
}

bool CoveredChange::play() {
    if (!fade) {
        engine::Log::error("CoveredChange on '{}' has no fade: nothing changes",
                           gameObject().name());
        return false;
    }
    if (!fade->BeginFade()) {
        return false;
    }
    // The fade's handler is one for all its users: set at each fade, it is this change's.
    fade->onFadeOut([self = engine::Ref<CoveredChange>(this)] {
        if (self) {
            self->onCovered.invoke();
        }
    });
    return true;
}

} // namespace game
