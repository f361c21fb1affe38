/*
 * Picks the animation in start and gives setCofig a scale or rotation tween at once, while a
 * transition goes through the base's two stages. Scale and rotation read their settings at that
 * moment; a transition reads them again when its first move ends, so changes made in between
 * affect the swing.
 */
#include "game/common/AnimateGameObject.h"

#include "engine/core/FieldRef.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

using engine::Tweens;

void AnimateGameObject::visitFields(engine::FieldVisitor& fields) {
    AnimateBase::visitFields(fields);
    fields("typeAnimation", typeAnimation);
    fields("playInit", playInit);
    fields("localAnimation", localAnimation);
}

void AnimateGameObject::visitOperations(engine::OperationVisitor& ops) {
    ops("Play", [this] { Play(); });
    ops("Pause", [this] { Pause(); });
}

void AnimateGameObject::start() {
    switch (typeAnimation) {
    case TypeAnimation::Scale:
        setCofig(Tweens::scale(transform(), scale, duration), playInit, idPrefix());
        break;
    case TypeAnimation::Rotation: {
        // The turn is measured from the local position's z, which is 0 in a flat scene.
        const float z = transform().localPosition().z;
        // invertedInit reverses the turn: from z = 0, a range of 90 ends at -90 instead of 90.
        const float turn = rotationRange * (invertedInit ? -1.0f : 1.0f);
        setCofig(Tweens::rotate(transform(), {0, 0, z + turn}, duration, rotateMode), playInit,
                 idPrefix());
        break;
    }
    case TypeAnimation::Transition:
        startTransition(localAnimation);
        break;
    }
}

} // namespace game
