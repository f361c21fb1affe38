// Fits one camera, once, to a wanted aspect (16:9 unless the scene says): when the screen's
// aspect differs in its first two decimals the viewport shrinks to that aspect, centred, and a
// black background camera fills the bars. What it fitted is shared, so overlays and the mouse
// can be placed inside the fitted picture.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Rect.h"

namespace game {

class CameraRatio : public engine::Behaviour {
public:
    float _wantedAspectRatio = 1.7777778f;

    // Shared by every instance: the last one made decides.
    inline static float wantedAspectRatio = 1.7777778f;
    inline static engine::Ref<engine::Camera> cam;
    inline static engine::Ref<engine::Camera> backgroundCam;

    void visitFields(engine::FieldVisitor& fields) override;

    static void SetCamera();

    // The fitted viewport in screen pixels, from the lower-left corner; zero without a camera.
    static int screenWidth();
    static int screenHeight();
    static int xOffset();
    static int yOffset();
    static engine::Rect screenRect();
    // The mouse from the fitted viewport's lower-left corner.
    static engine::Vec3 mousePosition();
    // The mouse in GUI pixels (from the top-left), held inside the fitted viewport's bounds.
    static engine::Vec2 guiMousePosition();

protected:
    void awake() override;

private:
    static void makeBackgroundCamera();
};

} // namespace game
