/*
 * Keeps a sound playing across a scene change by carrying its whole object over and destroying
 * that object afterwards. Playing marks the component as started, and the per-frame hook waits for
 * the source to fall silent once that mark is set. Anything else on the same object survives and
 * disappears with it.
 */
#include "game/flow/SoundTransition.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/World.h"
#include "game/flow/QuietSource.h"

#include <utility>

namespace game {

void SoundTransition::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("sound", sound);
}

void SoundTransition::visitOperations(engine::OperationVisitor& ops) {
    ops("playSound", [this] { playSound(); });
}

void SoundTransition::start() {
    m_isInit = false;
    if (sound) {
        addSource();
    }
}

void SoundTransition::addSource() {
    m_soundSource = &addQuietSource(gameObject(), sound);
}

void SoundTransition::setSound(engine::AssetRef<engine::AudioClip> clip) {
    sound = std::move(clip);
    addSource();
}

void SoundTransition::playSound() {
    // With nothing to play, the object is neither marked nor carried over, so it stays an ordinary
    // part of its scene.
    if (!sound || !m_soundSource) {
        return;
    }
    m_soundSource->play();
    m_isInit = true;
    world().dontDestroyOnLoad(gameObject());
}

void SoundTransition::update() {
    // m_isInit tells a sound that has finished from one not yet played; without it the object
    // would be destroyed on the first update, since an idle source is not playing either.
    if (sound && m_isInit && m_soundSource && !m_soundSource->isPlaying()) {
        world().destroy(gameObject());
    }
}

} // namespace game
