#include "game/camera/AdaptativeCameraPortrait.h"

#include "game/camera/ScreenAspect.h"

namespace game {

namespace {
constexpr float kDesignHeight = 1920;
}

void AdaptativeCameraPortrait::fit(engine::Camera& fitted, int w, int h) {
    const float a = kTallAspect / screenAspect(w, h);
    if (a > 1) {
        height = rnd(float(targetWidth) * float(h) / float(w));
        if (a > 1.125f) {
            fitted.orthographicSize = sizeOf(float(height) * 1.125f / a);
            fitted.viewport = {0, (1 - 1.125f / a) * 0.5f, 1, 1.125f / a};
        } else {
            fitted.orthographicSize = sizeOf(float(height));
            fitted.viewport = {0, 0, 1, 1};
        }
        return;
    }
    // The design height stays fixed here, whatever the design width, and `height` keeps the
    // last value a narrower screen gave it.
    fitted.orthographicSize = sizeOf(kDesignHeight);
    if (a <= 0.75f) {
        fitted.viewport = {(1 - a / 0.75f) * 0.5f, 0, a / 0.75f, 1};
    } else {
        fitted.viewport = {0, 0, 1, 1};
    }
}

} // namespace game
