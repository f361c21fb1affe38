// Shakes its object's local position inside a sphere of `shakeAmount` for `shakeDuration`
// seconds of frame time (run down `decreaseFactor` times as fast), then puts it back where the
// shake found it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace game {

class CameraShake : public engine::Behaviour {
public:
    // Seconds left.
    float shakeDuration = 0;
    // World units.
    float shakeAmount = 0.7f;
    float decreaseFactor = 1;

    void visitFields(engine::FieldVisitor& fields) override;
    void visitLiveState(engine::LiveStateVisitor& live) const override;
    void visitOperations(engine::OperationVisitor& ops) override;

    void initShake();
    void initShake(float amount, float duration);

protected:
    void update() override;

private:
    engine::Vec3 originalPos{0};
    bool shakeIsActive = false;
};

} // namespace game
