/*
 * Sets design height, orthographic size and viewport from the screen's aspect relative to the wide
 * one, in four cases split at 0.75, 1 and 1.2.
 */
#include "game/camera/FixedCameraRatio.h"

#include "engine/core/FieldRef.h"
#include "engine/log/Log.h"
#include "game/camera/ScreenAspect.h"

namespace game {

void FixedCameraRatio::visitFields(engine::FieldVisitor& fields) {
    AdaptativeCamera::visitFields(fields);
    fields("targetWidth", targetWidth);
}

void FixedCameraRatio::fit(engine::Camera& fitted, int w, int h) {
    const float a = screenAspect(w, h) / kWideAspect;
    engine::Log::info("{}", a);
    if (a > 1) {
        engine::Log::info("Largo");
        // The integer division drops the remainder: 1770 / 16 is 110, so the height is 990.
        height = rnd(float((targetWidth / 16) * 9));
        fitted.orthographicSize = sizeOf(float(height));
        if (a > 1.2f) {
            // At a = 1.5 the viewport is 0.8 wide and starts at 0.1.
            fitted.viewport = {(1 - 1.2f / a) * 0.5f, 0, 1.2f / a, 1};
        } else {
            fitted.viewport = {0, 0, 1, 1};
        }
        return;
    }
    engine::Log::info("Ancho");
    if (a <= 0.75f) {
        height = rnd(float(targetWidth) * 0.75f);
        fitted.orthographicSize = sizeOf(float(height));
        fitted.viewport = {0, (0.75f - a) * 0.5f, 1, 1 - (0.75f - a)};
    } else {
        // Keeps the full design width visible: 1770 across a 1600 x 1000 screen needs a height of
        // about 1106.
        height = rnd(float(targetWidth) / float(w) * float(h));
        fitted.orthographicSize = sizeOf(float(height));
        fitted.viewport = {0, 0, 1, 1};
    }
}

} // namespace game
