// The touch dispatcher a scene object carries for its owner, or shared through Init: only
// finger 0 unless multitouch is set, and one receiver object besides the callbacks and events.
#pragma once

#include "game/touch/TouchDispatcher.h"

namespace game {

class TouchHandler : public TouchDispatcher {
public:
    // When false only finger 0 is dispatched.
    bool multitouch = false;

    // The shared dispatcher that Init makes on demand; none until then, and again once the
    // scene that held it is gone.
    static inline engine::Ref<TouchHandler> instance;
    static void Init();

    void setTouchHandlerInterface(TouchHandlerInterface* receiver) {
        touchHandlerInterface = engine::Ref<TouchHandlerInterface>(receiver);
    }

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    bool dispatchesFinger(int fingerId) const override { return fingerId == 0 || multitouch; }
};

} // namespace game
