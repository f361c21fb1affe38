#include "engine/tween/TweenChannel.h"

#include "engine/core/Transform.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

Vec4 toVec4(Color c) {
    return {c.r, c.g, c.b, c.a};
}

Color toColor(Vec4 v) {
    return {v.x, v.y, v.z, v.w};
}

// The turn from one angle to another the short way, in (-180, 180].
float shortestTurn(float degrees) {
    float turn = std::fmod(degrees, 360.0f);
    if (turn > 180) {
        turn -= 360;
    } else if (turn <= -180) {
        turn += 360;
    }
    return turn;
}

// Exact at k = 0 and k = 1, unlike from + (end - from) * k, so tweens land on their values.
Vec4 mix(Vec4 from, Vec4 end, float k) {
    return from * (1 - k) + end * k;
}

bool isRotation(TweenProperty property) {
    return property == TweenProperty::Rotation || property == TweenProperty::LocalRotation;
}

bool isPunch(TweenProperty property) {
    return property >= TweenProperty::PunchPosition;
}

} // namespace

void TweenChannel::capture(Object& owner) {
    if (isRotation(property)) {
        captureRotation(static_cast<Transform&>(owner));
    } else if (property == TweenProperty::PunchRotation) {
        startRotation = static_cast<Transform&>(owner).localRotation();
    } else {
        from = read(owner);
    }
}

void TweenChannel::apply(Object& owner, float k) {
    if (isRotation(property)) {
        applyRotation(static_cast<Transform&>(owner), k);
        return;
    }
    if (property == TweenProperty::PunchRotation) {
        auto& transform = static_cast<Transform&>(owner);
        transform.setLocalRotation(startRotation * fromEuler(Vec3(end) * punchShape(k)));
        return;
    }
    const Vec4 value = isPunch(property) ? from + end * punchShape(k) : mix(from, end, k);
    write(owner, mask == kAllComponents ? value : blend(read(owner), value));
}

void TweenChannel::clear() {
    getFloat = nullptr;
    setFloat = nullptr;
    getColor = nullptr;
    setColor = nullptr;
}

Vec4 TweenChannel::read(Object& owner) const {
    switch (property) {
    case TweenProperty::FloatSetter:
        return Vec4(getFloat(), 0, 0, 0);
    case TweenProperty::Color:
        return toVec4(getColor());
    case TweenProperty::Position:
        return Vec4(static_cast<Transform&>(owner).position(), 0);
    case TweenProperty::LocalPosition:
    case TweenProperty::PunchPosition:
        return Vec4(static_cast<Transform&>(owner).localPosition(), 0);
    default:
        return Vec4(static_cast<Transform&>(owner).localScale(), 0);
    }
}

void TweenChannel::write(Object& owner, Vec4 value) {
    switch (property) {
    case TweenProperty::FloatSetter:
        setFloat(value.x);
        return;
    case TweenProperty::Color:
        setColor(toColor(value));
        return;
    case TweenProperty::Position:
        static_cast<Transform&>(owner).setPosition(Vec3(value));
        return;
    case TweenProperty::LocalPosition:
    case TweenProperty::PunchPosition:
        static_cast<Transform&>(owner).setLocalPosition(Vec3(value));
        return;
    default:
        static_cast<Transform&>(owner).setLocalScale(Vec3(value));
        return;
    }
}

void TweenChannel::captureRotation(Transform& transform) {
    startRotation =
        property == TweenProperty::Rotation ? transform.rotation() : transform.localRotation();
    from = Vec4(toEuler(startRotation), 0);
    switch (rotateMode) {
    case RotateMode::Fast:
        change = Vec4(shortestTurn(end.x - from.x), shortestTurn(end.y - from.y),
                      shortestTurn(end.z - from.z), 0);
        break;
    case RotateMode::FastBeyond360:
        change = end - from;
        break;
    case RotateMode::WorldAxisAdd:
    case RotateMode::LocalAxisAdd:
        change = end;
        break;
    }
}

void TweenChannel::applyRotation(Transform& transform, float k) {
    Quat rotation;
    switch (rotateMode) {
    case RotateMode::Fast:
    case RotateMode::FastBeyond360:
        rotation = fromEuler(Vec3(from + change * k));
        break;
    case RotateMode::WorldAxisAdd:
        rotation = fromEuler(Vec3(change) * k) * startRotation;
        break;
    case RotateMode::LocalAxisAdd:
        rotation = startRotation * fromEuler(Vec3(change) * k);
        break;
    }
    if (property == TweenProperty::Rotation) {
        transform.setRotation(rotation);
    } else {
        transform.setLocalRotation(rotation);
    }
}

Vec4 TweenChannel::blend(Vec4 current, Vec4 value) const {
    for (int i = 0; i < 4; ++i) {
        if ((mask & (1u << i)) != 0) {
            current[i] = value[i];
        }
    }
    return current;
}

// Swings of a sine, `vibrato` of them, dying out linearly to nothing at the end of each
// whole number of k; the swings back past the start are scaled by the elasticity.
float TweenChannel::punchShape(float k) const {
    const float u = k - std::floor(k);
    const float swing = std::sin(2 * std::numbers::pi_v<float> * static_cast<float>(vibrato) * u);
    const float shape = swing * (1 - u);
    return shape < 0 ? shape * elasticity : shape;
}

} // namespace engine
