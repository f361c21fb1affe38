/*
 * Chooses among four cases by the screen's aspect relative to the wide one, where 1 is an exact
 * match.
 */
#include "game/camera/AdaptativeCameraLandscape.h"

#include "game/camera/ScreenAspect.h"

namespace game {

void AdaptativeCameraLandscape::fit(engine::Camera& fitted, int w, int h) {
    const float a = screenAspect(w, h) / kWideAspect;
    if (a > 1) {
        height = rnd(float((targetWidth / 16) * 9));
        fitted.orthographicSize = sizeOf(float(height));
        if (a > 1.125f) {
            fitted.viewport = {(1 - 1.125f / a) * 0.5f, 0, 1.125f / a, 1};
        } else {
            fitted.viewport = {0, 0, 1, 1};
        }
        return;
    }
    height = rnd(float(targetWidth) / float(w) * float(h));
    if (a <= 0.75f) {
        // `height` is about 1920 * 9 / 16 / a here, so the size settles near 1440 design pixels: a
        // = 0.5 gives 2160 * 0.5 / 0.75.
        fitted.orthographicSize = sizeOf(a * float(height) / 0.75f);
        fitted.viewport = {0, (1 - a / 0.75f) * 0.5f, 1, a / 0.75f};
    } else {
        fitted.orthographicSize = sizeOf(float(height));
        fitted.viewport = {0, 0, 1, 1};
    }
}

} // namespace game
