// Slides a panel in from one screen away when it is shown, and out again when it is hidden,
// with a sound for each. A panel hidden once slides in again whenever it is activated.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldRef.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/resources/Asset.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
}

namespace game {

class ModalAnimation : public engine::Behaviour {
public:
    enum class AnimationDirection { Top = 0, Right = 1, Bottom = 2, Left = 3 };

    // Seconds before the entrance starts, if above 0.
    float delay = 0;
    engine::Ease enterEase = engine::Ease::OutBack;
    AnimationDirection enterDirection = AnimationDirection::Top;
    float enterDuration = 0.5f;
    engine::AssetRef<engine::AudioClip> enterSound;
    // The exit always eases in-flash; this setting is kept for the scene only.
    engine::Ease exitEase = engine::Ease::InFlash;
    AnimationDirection exitDirection = AnimationDirection::Top;
    float exitDuration = 0.4f;
    engine::AssetRef<engine::AudioClip> exitSound;
    engine::EventList onCompleteExit;

    void show();
    void hide();
    void forceHide();
    // One screen away from `position` towards `direction`, in screen pixels.
    static engine::Vec2 getNewPosition(engine::Vec2 position, AnimationDirection direction);
    // Called when the entrance ends.
    void isEntranceComplete();

    bool runAgain() const { return m_runAgain; }
    engine::Vec2 transformPositionOrigin() const { return m_transformPositionOrigin; }

    void visitFields(engine::FieldVisitor& fields) override;
    void visitLiveState(engine::LiveStateVisitor& live) const override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void start() override;
    void onEnable() override;

private:
    engine::Vec2 at() const;
    void moveTo(engine::Vec2 position);

    engine::Ref<engine::AudioSource> m_enterAudio;
    engine::Ref<engine::AudioSource> m_exitAudio;
    engine::Tween m_tweener;
    bool m_runAgain = false;
    engine::Vec2 m_transformPositionOrigin{0, 0};
};

} // namespace game

template <> struct engine::EnumInfo<game::ModalAnimation::AnimationDirection> {
    static constexpr EnumMember members[] = {{"Top", 0}, {"Right", 1}, {"Bottom", 2}, {"Left", 3}};
};
