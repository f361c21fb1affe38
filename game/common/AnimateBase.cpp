/*
 * Applies the designer's settings to one tween and keeps its handle for playing and pausing. A
 * transition is built in two stages: a half-length move to one end, whose handle is not kept, and
 * on its completion the full swing, which setCofig stores. Until the swing exists, playTween and
 * pauseTween do not reach the move in progress.
 */
#include "game/common/AnimateBase.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

using engine::Tweens;

void AnimateBase::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("ease", ease);
    fields("duration", duration);
    fields("delay", delay);
    fields("repeat", repeat);
    fields("infinite", infinite);
    fields("loops", loops);
    fields("loopType", loopType);
    fields("invertedInit", invertedInit);
    fields("transitionRange", transitionRange);
    fields("transitionOrientation", transitionOrientation);
    fields("scale", scale);
    fields("rotationRange", rotationRange);
    fields("rotateMode", rotateMode);
}

void AnimateBase::setCofig(engine::Tween tween, bool playInit, const std::string& prefix) {
    tweener = tween;
    tween.ease(ease);
    // Only a tween that does not repeat reports its completion, so a repeating one never reaches
    // onTweenComplete, even with a finite number of loops.
    if (repeat) {
        tween.loops(infinite ? -1 : loops, loopType);
    } else {
        tween.onComplete([this] { onTweenComplete(); });
    }
    if (delay > 0) {
        tween.delay(delay);
    }
    tween.id(prefix + gameObject().name());
    if (!playInit) {
        tween.pause();
    }
}

void AnimateBase::playTween() {
    tweener.play();
    tweener.autoKill(false);
    tweener.restart();
}

void AnimateBase::pauseTween() {
    tweener.pause();
}

engine::Axis AnimateBase::transitionAxis() const {
    return transitionOrientation == OrientationType::X ? engine::Axis::X : engine::Axis::Y;
}

float AnimateBase::transitionCoordinate(bool local) const {
    const engine::Vec3 at = local ? transform().localPosition() : transform().position();
    return transitionOrientation == OrientationType::X ? at.x : at.y;
}

void AnimateBase::startTransition(bool local) {
    // The starting place is the middle of the swing: from x = 10 with a range of 4, this end is 12
    // and the other is 8. invertedInit swaps the two.
    const float end = transitionCoordinate(local) + sign() * transitionRange / 2;
    const float half = duration / 2;
    engine::Tween first = local ? Tweens::localMoveAxis(transform(), transitionAxis(), end, half)
                                : Tweens::moveAxis(transform(), transitionAxis(), end, half);
    first.ease(ease).onComplete([this, local] { continueTransition(local); });
}

void AnimateBase::continueTransition(bool local) {
    onTransitionTurn();
    // The coordinate is read again here, at the end the first move reached, so the whole range is
    // subtracted: 12 - 4 = 8.
    const float end = transitionCoordinate(local) - sign() * transitionRange;
    engine::Tween swing = local
                              ? Tweens::localMoveAxis(transform(), transitionAxis(), end, duration)
                              : Tweens::moveAxis(transform(), transitionAxis(), end, duration);
    // The call above covers the turn at the first end; this one covers those that follow each
    // loop.
    swing.onLoopComplete([this] { onTransitionTurn(); });
    setCofig(swing, playsInitially(), idPrefix());
}

} // namespace game
