/*
 * Plays a short scale tween, and a sound if one is assigned, whenever the TouchGameObject on the
 * same object reports a touch. The resting scale is read once in start, which must run before the
 * first bounce.
 */
#include "game/touch/TGOScaleAnimation.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game {

void TGOScaleAnimation::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("scale", scale);
    fields("audioSource", audioSource);
}

void TGOScaleAnimation::start() {
    originalScale = transform().localScale();
    touchGameObject = engine::Ref<TouchGameObject>(gameObject().getComponent<TouchGameObject>());
    // TouchGameObject holds one callback per phase, so this replaces any set before it.
    touchGameObject->onTouchBegan([this](int, engine::Vec2) { bounce(); });
    touchGameObject->onTouchEnded([](int, engine::Vec2) {});
}

void TGOScaleAnimation::bounce() {
    engine::Tweens::kill(transform());
    transform().setLocalScale(originalScale);
    // Two yoyo loops of 0.25 s run out to scale and back again, half a second in all.
    engine::Tweens::scale(transform(), scale, 0.25f)
        .ease(engine::Ease::InOutSine)
        .loops(2, engine::LoopType::Yoyo);
    if (engine::AudioSource* audio = audioSource.get()) {
        audio->play();
    }
}

} // namespace game
