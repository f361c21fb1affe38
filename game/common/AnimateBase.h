// What the two designer-configured animations share: the settings of their one tween, how
// that tween is configured, its back-and-forth transition, and Play and Pause. AnimateUI and
// AnimateGameObject add where the tween comes from.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <string>

namespace game {

class AnimateBase : public engine::Behaviour {
public:
    enum class OrientationType { X = 0, Y = 1 };

    engine::Ease ease = engine::Ease::OutQuad;
    float duration = 1;
    // Applied only when above 0.
    float delay = 0;
    bool repeat = false;
    bool infinite = false;
    int loops = 2;
    engine::LoopType loopType = engine::LoopType::Restart;
    bool invertedInit = false;
    float transitionRange = 0;
    OrientationType transitionOrientation = OrientationType::X;
    float scale = 1.5f;
    float rotationRange = 0;
    engine::RotateMode rotateMode = engine::RotateMode::Fast;

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    // Resumes the tween, keeps it when it completes and plays it again from its beginning,
    // delay included. Nothing happens before the tween exists.
    void playTween();
    void pauseTween();

    // The settings applied to a tween, which becomes the one played and paused.
    void setCofig(engine::Tween tween, bool playInit, const std::string& idPrefix);
    // From the middle of its swing to one end in half the time, unconfigured (it runs even
    // when the animation starts paused); then the configured swing to the other end.
    void startTransition(bool local);
    // A transition's turn at each end of its swing; nothing by default.
    virtual void onTransitionTurn() {}
    // Called when a one-shot tween completes; nothing by default.
    virtual void onTweenComplete() {}
    virtual bool playsInitially() const = 0;
    virtual std::string idPrefix() const = 0;

    engine::Tween tweener;

private:
    void continueTransition(bool local);
    float transitionCoordinate(bool local) const;
    engine::Axis transitionAxis() const;
    float sign() const { return invertedInit ? -1.0f : 1.0f; }
};

} // namespace game

template <> struct engine::EnumInfo<game::AnimateBase::OrientationType> {
    static constexpr EnumMember members[] = {{"X", 0}, {"Y", 1}};
};
