/*
 * Carries a press from pointer down to onTouched: onMouseDown gives the feedback at once and
 * starts action(), which waits out the delay and raises the event. A skeleton press also takes the
 * shared corrutineFinished flag, which action(), onDisable or onDestroy gives back through
 * endBlock(). start() has to run first, as it stores the renderer, sound, normal sprite and scale
 * that a press uses.
 */
#include "game/touch/ButtonWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/touch/PointerOverUI.h"

namespace game {

void ButtonWorld::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("type", type);
    fields("scale", scale);
    fields("time", time);
    fields("pressedSprite", pressedSprite);
    fields("onTouched", onTouched);
}

void ButtonWorld::start() {
    if (gameObject().getComponent<engine::Collider2D>() == nullptr) {
        engine::Log::error("ButtonWorld on '{}' has no 2D collider, so nothing can press it",
                           gameObject().name());
    }
    if (auto* renderer = gameObject().getComponent<engine::SpriteRenderer>()) {
        spriteRenderer = engine::Ref<engine::SpriteRenderer>(renderer);
        normalSprite = renderer->sprite;
    }
    Audio = engine::Ref<engine::AudioSource>(gameObject().getComponent<engine::AudioSource>());
    originalScale = transform().localScale();
}

void ButtonWorld::onMouseDown() {
    // A press over the UI is dropped, so a tap on a panel does not also press the button behind
    // it.
    if (!corrutineFinished || isPointerOverUI()) {
        return;
    }
    if (engine::AudioSource* audio = Audio.get()) {
        audio->play();
    }
    if (type == TypeButtonWorld::ScaleAnimation) {
        bounce();
    }
    if (type == TypeButtonWorld::SpineSkeleton) {
        engine::Tweens::kill(transform());
        playSkeleton("button");
        corrutineFinished = false;
        // The shared flag blocks the presses; this one records which button has to lift the block.
        m_blocking = true;
    }
    if (pressedSprite && spriteRenderer) {
        spriteRenderer->sprite = pressedSprite;
    }
    startSequence("action", action());
}

void ButtonWorld::onMouseUp() {
    if (pressedSprite && spriteRenderer) {
        spriteRenderer->sprite = normalSprite;
    }
}

void ButtonWorld::onDisable() {
    // Disabling the component alone leaves its sequences running.
    if (!gameObject().activeInHierarchy()) {
        endBlock();
    }
}

void ButtonWorld::onDestroy() {
    endBlock();
}

void ButtonWorld::endBlock() {
    // Only the button that took the block may lift it; otherwise disabling an idle button would
    // unblock the others in the middle of a skeleton press. A second call does nothing.
    if (m_blocking) {
        m_blocking = false;
        corrutineFinished = true;
    }
}

void ButtonWorld::bounce() {
    engine::Tweens::kill(transform());
    // A press in mid-bounce would otherwise take the half-grown scale as its resting size. The two
    // yoyo loops go up in 0.25 s and back in another 0.25 s.
    transform().setLocalScale(originalScale);
    engine::Tweens::scale(transform(), scale, 0.25f)
        .ease(engine::Ease::InOutSine)
        .loops(2, engine::LoopType::Yoyo);
}

void ButtonWorld::playSkeleton(const char* animation) {
    auto* skeleton = gameObject().getComponent<engine::SkeletonAnimation>();
    if (skeleton == nullptr) {
        engine::Log::error("ButtonWorld on '{}' plays '{}', but has no skeleton",
                           gameObject().name(), animation);
        return;
    }
    skeleton->setAnimation(0, animation, skeleton->loop);
}

engine::Sequence ButtonWorld::action() {
    co_await engine::waitSeconds(time);
    if (type == TypeButtonWorld::SpineSkeleton) {
        playSkeleton("idle");
        co_await engine::waitSeconds(0.2);
        // The block ends before onTouched is raised, so the listeners already find the world
        // buttons free.
        endBlock();
    }
    onTouched.invoke();
}

} // namespace game
