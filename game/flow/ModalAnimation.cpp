/*
 * Moves a panel between its resting position, recorded once at start, and a point one screen away.
 * Entrance and exit each place the panel first and then run a tween, whose completion callback
 * finishes the job. The exit ends by raising its event, deactivating the object and putting the
 * panel back at rest, which is where the next entrance measures from. A flag set by a finished
 * entrance or exit lets later activations replay the entrance, while the first one is left to the
 * start hook.
 */
#include "game/flow/ModalAnimation.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/flow/QuietSource.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void ModalAnimation::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("delay", delay);
    fields("enterEase", enterEase);
    fields("enterDirection", enterDirection);
    fields("enterDuration", enterDuration);
    fields("enterSound", enterSound);
    fields("exitEase", exitEase);
    fields("exitDirection", exitDirection);
    fields("exitDuration", exitDuration);
    fields("exitSound", exitSound);
    fields("onCompleteExit", onCompleteExit);
}

void ModalAnimation::visitLiveState(engine::LiveStateVisitor& live) const {
    Behaviour::visitLiveState(live);
    live("runAgain", m_runAgain);
    live("transformPositionOrigin", m_transformPositionOrigin);
}

void ModalAnimation::visitOperations(engine::OperationVisitor& ops) {
    ops("show", [this] { show(); });
    ops("hide", [this] { hide(); });
    ops("forceHide", [this] { forceHide(); });
}

Vec2 ModalAnimation::at() const {
    return Vec2(transform().position());
}

// Changes x and y only; z is read back from the transform so that the panel keeps its depth.
void ModalAnimation::moveTo(Vec2 position) {
    transform().setPosition(Vec3(position, transform().position().z));
}

void ModalAnimation::start() {
    // Must come before show(), which uses this position as the end of the entrance; until it is
    // recorded the value is (0, 0).
    m_transformPositionOrigin = at();
    // A source is added only for a sound that is set, which is why show() and hide() test their
    // source before playing.
    if (enterSound) {
        m_enterAudio = &addQuietSource(gameObject(), enterSound);
    }
    if (exitSound) {
        m_exitAudio = &addQuietSource(gameObject(), exitSound);
    }
    show();
}

// Does nothing until m_runAgain is set, so an activation before start() has recorded the resting
// position does not send the panel to (0, 0).
void ModalAnimation::onEnable() {
    if (m_runAgain) {
        show();
    }
}

Vec2 ModalAnimation::getNewPosition(Vec2 position, AnimationDirection direction) {
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    switch (direction) {
    case AnimationDirection::Top:
        return {position.x, position.y + height};
    case AnimationDirection::Bottom:
        return {position.x, position.y - height};
    case AnimationDirection::Right:
        return {position.x + width, position.y};
    case AnimationDirection::Left:
        return {position.x - width, position.y};
    }
    // Reached only for a value outside the four directions, such as a bad number cast to the enum;
    // the panel then does not leave its place.
    return position;
}

void ModalAnimation::show() {
    // The panel jumps away at once and then slides back. With a screen height of 1920, a panel
    // resting at y = 960 and entering from Top is put at 2880 and moves down to 960.
    moveTo(getNewPosition(at(), enterDirection));
    const Vec3 origin(m_transformPositionOrigin, transform().position().z);
    // The callback holds a Ref and tests it, because the tween may finish after this component is
    // gone.
    m_tweener = engine::Tweens::move(transform(), origin, enterDuration)
                    .ease(enterEase)
                    .onComplete([self = engine::Ref<ModalAnimation>(this)] {
                        if (self) {
                            self->isEntranceComplete();
                        }
                    });
    // Only the movement is delayed: the panel already waits at its starting point, and the sound
    // below plays at the time of the call.
    if (delay > 0) {
        m_tweener.delay(delay);
    }
    if (m_enterAudio) {
        m_enterAudio->play();
    }
}

void ModalAnimation::hide() {
    // Worked out before the move below. For a panel resting at x = 540 on a screen 1080 wide,
    // leaving to the Left gives 540 - 1080 = -540.
    const Vec2 target = getNewPosition(at(), exitDirection);
    if (m_exitAudio) {
        m_exitAudio->play();
    }
    moveTo(m_transformPositionOrigin);
    m_tweener =
        engine::Tweens::move(transform(), Vec3(target, transform().position().z), exitDuration)
            .ease(engine::Ease::InFlash)
            .onComplete([self = engine::Ref<ModalAnimation>(this)] {
                if (self) {
                    self->forceHide();
                }
            });
}

// Final step of hide(), and also callable directly to skip the slide. Listeners of onCompleteExit
// run while the object is still active, since deactivation follows the event.
void ModalAnimation::forceHide() {
    m_runAgain = true;
    onCompleteExit.invoke();
    gameObject().setActive(false);
    // Restores the resting position because show() measures its starting point from wherever the
    // panel is; left one screen away, the next entrance would begin two screens out.
    moveTo(m_transformPositionOrigin);
}

// From here on, a panel switched off by other code, without hide(), also slides in when it is
// activated again.
void ModalAnimation::isEntranceComplete() {
    m_runAgain = true;
}

} // namespace game
