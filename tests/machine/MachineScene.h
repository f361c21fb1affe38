// The capsule machine's scene as the game ships it (the built resources, with the game's
// components) in a running engine, advanced at a fixed frame time of 1/60 s.
#pragma once

#include "engine/runtime/Engine.h"

#include <cstdint>

namespace testing_support {

class MachineScene {
public:
    enum class Drawing { None, Headless };

    // Loads the scene; with Headless, the frames are drawn on an offscreen display too.
    MachineScene(std::uint64_t seed, Drawing drawing);

    void frames(int count = 1);

private:
    static engine::Engine::Options options(std::uint64_t seed);
    engine::Engine m_engine;
};

} // namespace testing_support
