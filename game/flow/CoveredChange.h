// A change made while a local fade covers the screen, so that it is never seen half made: `play`
// begins the fade, and `onCovered` is raised once the screen is covered, before the fade turns
// back by itself. A tap while the fade runs changes nothing more.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace game {

class FadeLocalTransition;

class CoveredChange : public engine::Behaviour {
public:
    engine::Ref<FadeLocalTransition> fade;
    engine::EventList onCovered;

    // False when there is no fade, or a fade runs already.
    bool play();

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;
};

} // namespace game
