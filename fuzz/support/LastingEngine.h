// The engine a target keeps for the whole run. It is never destroyed, as libFuzzer ends a run
// with exit() from wherever it stands; so its audio device, which opens on a thread of its own,
// must be open before the first input, or a short run exits while OpenAL is still opening it.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Engine.h"

namespace fuzzing {

inline engine::Engine* lastingEngine(const engine::Engine::Options& options) {
    auto* engine = new engine::Engine(options);
    engine::Engine::audio().mixesInStep(); // waits for the device
    return engine;
}

} // namespace fuzzing
