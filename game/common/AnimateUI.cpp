/*
 * Builds the chosen tween in start, and again on enabling once a one-shot run has completed. That
 * completion arrives through the base's callback, which repeating tweens do not get, so those are
 * not rebuilt. Entrances move the element in world space, while transitions slide it in local
 * space and may flip it at the ends.
 */
#include "game/common/AnimateUI.h"

#include "engine/core/FieldRef.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace game {

using engine::Tweens;
using engine::Vec3;

void AnimateUI::visitFields(engine::FieldVisitor& fields) {
    AnimateBase::visitFields(fields);
    fields("typeAnimation", typeAnimation);
    fields("playInit", playInit);
    fields("entranceDirection", entranceDirection);
    fields("entranceOrientation", entranceOrientation);
    fields("transitionBackEffect", transitionBackEffect);
}

void AnimateUI::visitOperations(engine::OperationVisitor& ops) {
    ops("play", [this] { play(); });
    ops("stop", [this] { stop(); });
}

void AnimateUI::start() {
    build();
}

void AnimateUI::onEnable() {
    // Still false at the first enabling, which leaves the first build to start. Nothing clears it
    // afterwards, so each later enabling builds a new tween even if the previous run was cut
    // short.
    if (m_runAgain) {
        build();
    }
}

void AnimateUI::build() {
    switch (typeAnimation) {
    case TypeAnimation::Entrance:
        buildEntrance();
        break;
    case TypeAnimation::Transition:
        startTransition(true);
        break;
    case TypeAnimation::Rotation: {
        // Measured from the local position's z, which is 0 in a flat layout.
        const float z = transform().localPosition().z;
        setCofig(Tweens::rotate(transform(), {0, 0, z + rotationRange}, duration, rotateMode),
                 playInit, idPrefix());
        break;
    }
    case TypeAnimation::Scale:
        setCofig(Tweens::scale(transform(), scale, duration), playInit, idPrefix());
        break;
    }
}

// One screen away in the entrance's direction: just off the screen, since a screen-space
// element's world units are pixels.
Vec3 AnimateUI::edgePoint(Vec3 origin) const {
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    switch (entranceDirection) {
    case EntranceDirection::Top:
        return {origin.x, origin.y + height, 0};
    case EntranceDirection::Right:
        return {origin.x + width, origin.y, 0};
    case EntranceDirection::Bottom:
        return {origin.x, origin.y - height, 0};
    // Left shares the return after the switch, which gives the function a result for any value
    // outside the enum too.
    case EntranceDirection::Left:
        break;
    }
    return {origin.x - width, origin.y, 0};
}

void AnimateUI::buildEntrance() {
    // The position at build time counts as home: on a 1080 by 1920 screen, an element at (300,
    // 200) entering from Top starts at (300, 2120) and comes back.
    const Vec3 place = transform().position();
    const Vec3 home{place.x, place.y, 0};
    const Vec3 edge = edgePoint(place);
    const bool in = entranceOrientation == EntranceOrientation::In;
    // Placed before the tween is made, so the element already waits at its starting point when the
    // tween is paused or delayed.
    transform().setPosition(in ? edge : home);
    setCofig(Tweens::move(transform(), in ? home : edge, duration), playInit, idPrefix());
}

void AnimateUI::onTransitionTurn() {
    if (!transitionBackEffect) {
        return;
    }
    Vec3 euler = transform().eulerAngles();
    // A slide along X flips the element about y, and one along Y about x. The reference makes the
    // assignment below change euler itself.
    float& angle = transitionOrientation == OrientationType::X ? euler.y : euler.x;
    // Read back from a rotation, the angle comes as nearly 0 (or 360), not exactly.
    const bool facingForward = std::abs(std::remainder(angle, 360.0f)) < 1.0f;
    // An angle of 359.6 leaves a remainder of -0.4, counts as forward and becomes 180; the next
    // turn finds about 180 and returns it to 0.
    angle = facingForward ? 180.0f : 0.0f;
    transform().setEulerAngles(euler);
}

} // namespace game
