// Raises a designer-bound event list each time its object comes alive: a scene hangs an effect
// (a camera shake, a sound) on the moment something appears, without the code that shows it
// knowing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace game {

class OnEnableEvent : public engine::Behaviour {
public:
    engine::EventList onEnabled;

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void onEnable() override;
};

} // namespace game
