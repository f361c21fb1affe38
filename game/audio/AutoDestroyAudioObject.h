// The object that plays a one-shot sound for AutoDestroyAudio: it carries its own audio
// source, is named after its clip, and removes itself once the clip it was told to play has
// finished.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"

namespace game {

class AutoDestroyAudioObject : public engine::Behaviour {
public:
    // Names the object after the clip, or "none" without one.
    void setAudioSource(engine::AssetRef<engine::AudioClip> clip);
    void Play();
    bool isPlay() const { return m_isPlay; }

protected:
    void awake() override;
    void update() override;

private:
    engine::Ref<engine::AudioSource> audioSource;
    bool m_isPlay = false;
};

} // namespace game
