// Fits a landscape layout 1920 design pixels wide: a 16:9 screen shows 1920 × 1080, a wider one
// the full height and more width up to 1.125 times 16:9, then bars at the sides; a narrower
// one more height, and bars top and bottom from 4:3 on.
#pragma once

#include "game/camera/AdaptativeCamera.h"

namespace game {

class AdaptativeCameraLandscape : public AdaptativeCamera {
public:
    AdaptativeCameraLandscape() : AdaptativeCamera(1920) {}

protected:
    void fit(engine::Camera& fitted, int w, int h) override;
};

} // namespace game
