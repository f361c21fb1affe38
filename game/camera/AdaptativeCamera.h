// What the fitters that refit only when the screen's size changes share: their fields, in the
// order the layouts list them, the frame check, and the tween of the design width. A subclass
// says how one fit sets the camera's size and viewport.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/camera/OwnCamera.h"

#include <array>

namespace game {

class AdaptativeCamera : public engine::Behaviour {
public:
    // Design pixels across; a scene sets it only on FixedCameraRatio. A change shows at the
    // next refit, which waits for the screen's size to change.
    int targetWidth;

    void visitLiveState(engine::LiveStateVisitor& live) const override;

    void setTargetWidth(int newTargetWidth, float time);
    // The design height the last fit chose.
    int designHeight() const { return height; }

protected:
    explicit AdaptativeCamera(int initialTargetWidth) : targetWidth(initialTargetWidth) {}

    void awake() override;
    void update() override;
    // One fit of the camera to a screen of w × h pixels.
    virtual void fit(engine::Camera& fitted, int w, int h) = 0;

    // Half the visible height, in world units, of a design height in design pixels.
    float sizeOf(float designPixels) const { return designPixels / pixelsToUnits * 0.5f; }

    float pixelsToUnits = 100;
    int height = 0;
    OwnCamera camera;
    int ScreenSizeX = 0;
    int ScreenSizeY = 0;
};

} // namespace game
