// The audio source the flow's components add for a sound of theirs: holding the clip, silent
// until asked to play.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/resources/Asset.h"

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

namespace game {

engine::AudioSource& addQuietSource(engine::GameObject& object,
                                    engine::AssetRef<engine::AudioClip> clip);

} // namespace game
