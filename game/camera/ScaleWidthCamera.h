// Keeps `targetWidth` design pixels across the screen, every frame, whatever its shape; the
// viewport stays as the scene set it.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/camera/OwnCamera.h"

namespace game {

class ScaleWidthCamera : public engine::Behaviour {
public:
    int targetWidth = 640;
    float pixelsToUnits = 100;

    void visitFields(engine::FieldVisitor& fields) override;
    void visitLiveState(engine::LiveStateVisitor& live) const override;

    // Tweens targetWidth with the default ease, storing its whole part; applied each frame.
    void setTargetWidth(int newTargetWidth, float time);

protected:
    void awake() override;
    void update() override;

private:
    int height = 0;
    OwnCamera camera;
};

} // namespace game
