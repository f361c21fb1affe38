// Interpolation curves and small geometry for hand-made motion. The 2D and 3D overloads apply
// the float version to each component with the same arguments.
#pragma once

#include "engine/math/Math.h"

namespace game {

class Mathfx {
public:
    // Eased interpolations from start to end at `value` (0 … 1).
    static float Hermite(float start, float end, float value);
    static float Sinerp(float start, float end, float value);
    static float Coserp(float start, float end, float value);
    // A springy overshoot that settles on end; value is clamped to 0 … 1.
    static float Berp(float start, float end, float value);
    // 0 below min, 1 above max, a smooth S between.
    static float SmoothStep(float x, float min, float max);
    // Unclamped: values outside 0 … 1 run past the ends.
    static float Lerp(float start, float end, float value);
    // |sin(6.28 (x + 1)²) (1 − x)|: bounces that die away by x = 1.
    static float Bounce(float x);
    static bool Approx(float val, float about, float range);
    // Angles in degrees, the short way round.
    static float Clerp(float start, float end, float value);

    static engine::Vec2 Hermite(engine::Vec2 start, engine::Vec2 end, float value);
    static engine::Vec3 Hermite(engine::Vec3 start, engine::Vec3 end, float value);
    static engine::Vec2 Sinerp(engine::Vec2 start, engine::Vec2 end, float value);
    static engine::Vec3 Sinerp(engine::Vec3 start, engine::Vec3 end, float value);
    static engine::Vec2 Coserp(engine::Vec2 start, engine::Vec2 end, float value);
    static engine::Vec3 Coserp(engine::Vec3 start, engine::Vec3 end, float value);
    static engine::Vec2 Berp(engine::Vec2 start, engine::Vec2 end, float value);
    static engine::Vec3 Berp(engine::Vec3 start, engine::Vec3 end, float value);
    static engine::Vec2 Lerp(engine::Vec2 start, engine::Vec2 end, float value);
    static engine::Vec3 Lerp(engine::Vec3 start, engine::Vec3 end, float value);
    // Squared distance under range².
    static bool Approx(engine::Vec3 val, engine::Vec3 about, float range);

    // The point of the infinite line through lineStart and lineEnd nearest to `point`.
    static engine::Vec3 NearestPoint(engine::Vec3 lineStart, engine::Vec3 lineEnd,
                                     engine::Vec3 point);
    // The same on the segment between them.
    static engine::Vec3 NearestPointStrict(engine::Vec3 lineStart, engine::Vec3 lineEnd,
                                           engine::Vec3 point);
};

} // namespace game
