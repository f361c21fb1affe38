/*
 * Joins a behaviour to the per-world systems that do its work: the frame lists, which hold it for
 * its steps, and the sequence scheduler, which keys sequences by the behaviour's id. The calls
 * made by id pass through one flag, so a behaviour that never started a sequence costs no search.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace engine {

void Behaviour::dropStep(FrameStep step) {
    world().frameLists().drop(*this, step);
}

SequenceHandle Behaviour::startSequence(std::string name, Sequence sequence) {
    if (!gameObject().activeInHierarchy()) {
        Log::error("Sequence '{}' couldn't be started because the game object '{}' is inactive",
                   name, gameObject().name());
        return {};
    }
    // Set before the start, because the sequence runs at once up to its first wait and may stop or
    // query sequences by name from there.
    m_hasSequences = true;
    return world().sequences().start(id(), std::move(name), std::move(sequence));
}

SequenceHandle Behaviour::restartSequence(std::string name, Sequence sequence) {
    stopSequence(name);
    return startSequence(std::move(name), std::move(sequence));
}

void Behaviour::stopSequence(std::string_view name) {
    if (m_hasSequences) {
        world().sequences().stop(id(), name);
    }
}

void Behaviour::stopSequence(SequenceHandle handle) {
    world().sequences().stop(handle);
}

void Behaviour::stopAllSequences() {
    if (m_hasSequences) {
        world().sequences().stopAll(id());
    }
}

bool Behaviour::isSequenceRunning(std::string_view name) const {
    return m_hasSequences && world().sequences().isRunning(id(), name);
}

} // namespace engine
