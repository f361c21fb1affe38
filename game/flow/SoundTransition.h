// A sound that outlives a scene change: once played, its object survives the change and
// removes itself when the sound has finished.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundTransition : public engine::Behaviour {
public:
    engine::AssetRef<engine::AudioClip> sound;

    void setSound(engine::AssetRef<engine::AudioClip> clip);
    void playSound();

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void start() override;
    void update() override;

private:
    void addSource();

    engine::Ref<engine::AudioSource> m_soundSource;
    bool m_isInit = false;
};

} // namespace game
