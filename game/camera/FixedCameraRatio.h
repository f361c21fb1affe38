// Fits a landscape layout `targetWidth` design pixels wide (1770 unless the scene says), with
// bars at the sides beyond 1.2 times 16:9 and top and bottom from 4:3 on. Every fit logs the
// aspect against 16:9 and which way the screen leans ("Largo" wider, "Ancho" narrower).
#pragma once

#include "game/camera/AdaptativeCamera.h"

namespace game {

class FixedCameraRatio : public AdaptativeCamera {
public:
    FixedCameraRatio() : AdaptativeCamera(1770) {}

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void fit(engine::Camera& fitted, int w, int h) override;
};

} // namespace game
