/*
 * Reads a transform's start state and writes the state for a given eased progress. capture must
 * run before apply, which works from the stored start, not from the last step's result, so
 * rounding errors do not build up. Rotations take a path of their own through Euler angles and
 * quaternions; the other properties share read and write.
 */
#include "engine/tween/TweenChannel.h"

#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// The turn from one angle to another the short way, in (-180, 180].
float shortestTurn(float degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // -340 becomes 20, and -180 becomes 180.
    float turn = std::fmod(degrees, 360.0f);
    if (turn > 180) {
        turn -= 360;
    } else if (turn <= -180) {
        turn += 360;
    }
    return turn;
}

// Exact at k = 0 and k = 1, unlike from + (end - from) * k, so tweens land on their values.
Vec3 mix(Vec3 from, Vec3 end, float k) {
    return from * (1 - k) + end * k;
}

bool isRotation(TweenProperty property) {
    return property == TweenProperty::Rotation || property == TweenProperty::LocalRotation;
}

// Relies on the punches being the last enumerators.
bool isPunch(TweenProperty property) {
    return property >= TweenProperty::PunchPosition;
}

} // namespace

void TweenChannel::capture(Transform& transform) {
    if (isRotation(property)) {
        captureRotation(transform);
    } else if (property == TweenProperty::PunchRotation) {
        startRotation = transform.localRotation();
    } else {
        from = read(transform);
    }
}

void TweenChannel::apply(Transform& transform, float k) const {
    if (isRotation(property)) {
        applyRotation(transform, k);
        return;
    }
    if (property == TweenProperty::PunchRotation) {
        transform.setLocalRotation(startRotation * fromEuler(end * punchShape(k)));
        return;
    }
    // Past k = 1 the mix extrapolates: from 2 to 5 at k = 2 gives 2 * -1 + 5 * 2 = 8, one more
    // change of 3.
    Vec3 value = isPunch(property) ? from + end * punchShape(k) : mix(from, end, k);
    if ((mask & kAllComponents) != kAllComponents) {
        // Read again at each step, so that other code can move the unmasked axes meanwhile. With
        // axisMask(Axis::Y), which is 2, x and z keep their current values.
        const Vec3 current = read(transform);
        for (int i = 0; i < 3; ++i) {
            if ((mask & (1u << i)) == 0) {
                value[i] = current[i];
            }
        }
    }
    write(transform, value);
}

Vec3 TweenChannel::read(const Transform& transform) const {
    switch (property) {
    case TweenProperty::Position:
        return transform.position();
    case TweenProperty::LocalPosition:
    case TweenProperty::PunchPosition:
        return transform.localPosition();
    default:
        return transform.localScale();
    }
}

// The cases must pair with those of read, or a start captured in one space would be written back
// in another.
void TweenChannel::write(Transform& transform, Vec3 value) const {
    switch (property) {
    case TweenProperty::Position:
        transform.setPosition(value);
        return;
    case TweenProperty::LocalPosition:
    case TweenProperty::PunchPosition:
        transform.setLocalPosition(value);
        return;
    default:
        transform.setLocalScale(value);
        return;
    }
}

void TweenChannel::captureRotation(const Transform& transform) {
    startRotation =
        property == TweenProperty::Rotation ? transform.rotation() : transform.localRotation();
    from = toEuler(startRotation);
    switch (rotateMode) {
    case RotateMode::Fast:
        // From 350 to 10 the difference is -340 and the change 20, a short turn forwards through
        // 360.
        change = Vec3(shortestTurn(end.x - from.x), shortestTurn(end.y - from.y),
                      shortestTurn(end.z - from.z));
        break;
    case RotateMode::FastBeyond360:
        change = end - from;
        break;
    case RotateMode::WorldAxisAdd:
    case RotateMode::LocalAxisAdd:
        // Here the end holds the angles to add, so the start angles play no part.
        change = end;
        break;
    }
}

void TweenChannel::applyRotation(Transform& transform, float k) const {
    Quat rotation;
    switch (rotateMode) {
    case RotateMode::Fast:
    case RotateMode::FastBeyond360:
        // Interpolating the angles, not the quaternions, is what lets a change of 720 make two
        // full turns.
        rotation = fromEuler(from + change * k);
        break;
    case RotateMode::WorldAxisAdd:
        rotation = fromEuler(change * k) * startRotation;
        break;
    case RotateMode::LocalAxisAdd:
        rotation = startRotation * fromEuler(change * k);
        break;
    }
    if (property == TweenProperty::Rotation) {
        transform.setRotation(rotation);
    } else {
        transform.setLocalRotation(rotation);
    }
}

// Swings of a sine, `vibrato` of them, dying out linearly to nothing at the end of each
// whole number of k; the swings back past the start are scaled by the elasticity.
float TweenChannel::punchShape(float k) const {
    // At a whole k, u is 0 and so is the sine, which puts the value back on its start. With a
    // vibrato of 10 and an elasticity of 0.5, k = 0.075 gives a sine of -1, a shape of -0.925 and
    // a result of about -0.46.
    const float u = k - std::floor(k);
    const float swing = std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(vibrato) * u);
    const float shape = swing * (1 - u);
    return shape < 0 ? shape * elasticity : shape;
}

} // namespace engine
