/*
 * Plays one sound, picked by group name and position, through the audio source of its own object.
 * The sound table works out the language at the time of the call, so a language change takes
 * effect from the next speak on.
 */
#include "game/localisation/LocalisedVoice.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/log/Log.h"
#include "game/localisation/MultilanguageSounds.h"

namespace game {

void LocalisedVoice::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("group", group);
    fields("position", position);
    fields("speakOnStart", speakOnStart);
}

void LocalisedVoice::visitOperations(engine::OperationVisitor& ops) {
    ops("speak", [this] { speak(); });
}

void LocalisedVoice::start() {
    if (speakOnStart) {
        speak();
    }
}

void LocalisedVoice::speak() {
    if (!MultilanguageSounds::instance) {
        engine::Log::warning("LocalisedVoice on '{}': there is no sound table",
                             gameObject().path());
        return;
    }
    // The table gives an empty clip for a gap or an unknown group or position, and then nothing is
    // played.
    if (MultilanguageSounds::Clip clip = MultilanguageSounds::instance->getSound(group, position)) {
        gameObject().getComponent<engine::AudioSource>()->playOneShot(std::move(clip));
    }
}

} // namespace game
