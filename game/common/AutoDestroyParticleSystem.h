// Removes a finished particle effect: on the first frame its particle system no longer plays,
// the effect's object goes, and its parent too when asked (an effect made with a holder).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class AutoDestroyParticleSystem : public engine::Behaviour {
public:
    bool DestroyParent = false;

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void start() override;
    void update() override;

    engine::Ref<engine::ParticleSystem> particles;
};

} // namespace game
