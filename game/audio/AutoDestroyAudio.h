// Plays one clip on a scene object of its own, at the top of the scene, which removes itself
// when the clip has finished: the sound outlives whatever asked for it, until the scene ends.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"
#include "game/audio/AutoDestroyAudioObject.h"

namespace game {

class AutoDestroyAudio : public engine::Behaviour {
public:
    engine::AssetRef<engine::AudioClip> audioClip;

    // Plays the clip on the object made at start.
    void Play();
    // Removes that object at the end of this frame, if it is still there.
    void destroy();

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

    engine::Ref<engine::GameObject> gameObjectAudio;
    engine::Ref<AutoDestroyAudioObject> autoDestroyAudioObject;

protected:
    void start() override;
};

} // namespace game
