// Keeps one world unit at `pixelsToUnits` screen pixels, every frame: a bigger screen shows
// more of the world instead of larger art.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/camera/OwnCamera.h"

namespace game {

class PixelDensityCamera : public engine::Behaviour {
public:
    float pixelsToUnits = 100;

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void awake() override;
    void update() override;

private:
    OwnCamera camera;
};

} // namespace game
