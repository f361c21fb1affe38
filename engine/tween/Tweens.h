// The tweens game code makes, on the running engine's tween scheduler: a float, a colour, a
// transform's position, rotation or scale, and punches. Each returns a handle to set up:
//
//     Tweens::scale(transform, Vec3(1), 0.25f).ease(Ease::OutBack).delay(0.1f);
//     Tweens::to(*this, volume, 0.0f, 1.5f).onComplete([this] { stop(); });
//
// A tween drives something that belongs to an owner (the transform, or the object named
// first); it ends quietly once its owner is destroyed. Its start values are read at its first
// step, in the frame after it was made. The default ease is out-quad.
#pragma once

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string_view>

namespace engine {

class Object;
class Transform;

class Tweens {
public:
    // A float of the owner's, written directly: the cheapest tween there is.
    static Tween to(const Object& owner, float& value, float end, float duration);
    // A float through a getter and a setter; the setter decides what to store. Audio volume
    // and other component values tween through this.
    static Tween to(const Object& owner, std::function<float()> get, std::function<void(float)> set,
                    float end, float duration);
    // A colour through a getter and a setter: all four channels, or the alpha only.
    static Tween color(const Object& owner, std::function<Color()> get,
                       std::function<void(Color)> set, Color end, float duration);
    static Tween fade(const Object& owner, std::function<Color()> get,
                      std::function<void(Color)> set, float alpha, float duration);

    static Tween move(Transform& transform, Vec3 position, float duration);
    static Tween moveAxis(Transform& transform, Axis axis, float position, float duration);
    static Tween localMove(Transform& transform, Vec3 position, float duration);
    static Tween localMoveAxis(Transform& transform, Axis axis, float position, float duration);
    // Local scale.
    static Tween scale(Transform& transform, Vec3 scale, float duration);
    static Tween scale(Transform& transform, float uniform, float duration);
    static Tween scaleAxis(Transform& transform, Axis axis, float scale, float duration);
    // Euler degrees, world or local.
    static Tween rotate(Transform& transform, Vec3 degrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween localRotate(Transform& transform, Vec3 degrees, float duration,
                             RotateMode mode = RotateMode::Fast);

    // Swings away along `punch` and back, `vibrato` times over the duration, each swing back
    // going past the start by `elasticity` (0 to 1) of the one before it, dying out and
    // ending exactly at the start. Local position, local scale, local rotation in degrees.
    static Tween punchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween punchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    static Tween punchRotation(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);

    // Each returns how many tweens it found. A target is matched as itself: the tweens of an
    // object's transform are found by the transform.
    static int kill(int id);
    static int kill(std::string_view id);
    static int kill(const Object& target);
    static int killAll();
    // Jumps each to its end value and runs its completion callback; tweens that loop for
    // ever have no end and are left alone.
    static int complete(int id);
    static int complete(std::string_view id);
    static int complete(const Object& target);
};

} // namespace engine
