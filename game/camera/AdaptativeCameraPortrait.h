// Fits a portrait layout 1080 design pixels wide and 1920 high: a screen narrower than 9:16
// shows more height up to 1.125 times, then bars top and bottom; a wider one keeps the 1920
// height, with bars at the sides from 0.75 times on.
#pragma once

#include "game/camera/AdaptativeCamera.h"

namespace game {

class AdaptativeCameraPortrait : public AdaptativeCamera {
public:
    AdaptativeCameraPortrait() : AdaptativeCamera(1080) {}

protected:
    void fit(engine::Camera& fitted, int w, int h) override;
};

} // namespace game
