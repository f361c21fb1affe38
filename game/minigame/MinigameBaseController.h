// The base of a minigame's controller: the three operations every minigame offers, its panels
// for the derived controller to use, and the sounds it plays through its object's audio
// source. The controller sets itself up before its first frame by calling Init().
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"

namespace engine {
class GameObject;
}

namespace game {

class MinigameBaseController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> screenPanel;
    engine::Ref<engine::GameObject> minigamePanel;

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

    virtual void Init() = 0;
    virtual void Restart() = 0;
    virtual void Exit() = 0;

    // Plays the clip on the controller's audio source and returns its length in seconds, so
    // a caller can wait for it to end; 0 when there is nothing to play it with.
    float playAudioClip(engine::AssetRef<engine::AudioClip> clip);

protected:
    void start() override;

    engine::Ref<engine::AudioSource> audioSource;
    bool startFunctionRun = false;
};

} // namespace game
