// Gives a touchable object a bounce of its scale and a sound each time it is touched. A touch
// during a bounce starts it again from the object's own scale, so quick taps never grow it.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/touch/TouchGameObject.h"

#include <tuple>

namespace game {

class TGOScaleAnimation : public engine::Behaviour {
public:
    using RequiredComponents = std::tuple<TouchGameObject>;

    // The uniform scale the bounce reaches before it comes back.
    float scale = 1.2f;
    engine::Ref<engine::AudioSource> audioSource;

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void start() override;

private:
    void bounce();

    engine::Vec3 originalScale{1, 1, 1};
    engine::Ref<TouchGameObject> touchGameObject;
};

} // namespace game
