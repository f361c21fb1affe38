/*
 * Adds a new source on each call, so callers keep the returned reference for later playback.
 */
#include "game/flow/QuietSource.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

#include <utility>

namespace game {

engine::AudioSource& addQuietSource(engine::GameObject& object,
                                    engine::AssetRef<engine::AudioClip> clip) {
    auto& source = object.addComponent<engine::AudioSource>();
    // Turned off so that only an explicit play() is heard.
    source.playOnAwake = false;
    source.clip = std::move(clip);
    return source;
}

} // namespace game
