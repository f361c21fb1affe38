// A running engine with helpers to make particle systems from a quiet start (no steady rate,
// long lives, no speed, one cycle from a point) that each test changes only where it matters.
#pragma once

#include "engine/particles/ParticleDrawList.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/runtime/Engine.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>

namespace testing_support {

class ParticleTest : public EngineTest {
protected:
    using Configure = std::function<void(engine::ParticleSystem&)>;

    // Fields are set before the system wakes, as a scene file sets them.
    engine::ParticleSystem& particles(const Configure& configure, std::string name = "Sparks") {
        engine::GameObject& o = object(std::move(name));
        o.setActive(false);
        auto& system = o.addComponent<engine::ParticleSystem>();
        system.emission.rateOverTime = 0;
        system.main.startLifetime = engine::MinMax<float>::of(100);
        system.main.startSpeed = engine::MinMax<float>::of(0);
        system.main.looping = false;
        system.main.duration = 10;
        system.shape.shape = engine::ParticleShape::Point;
        configure(system);
        o.setActive(true);
        return system;
    }

    static engine::ParticleDrawList drawn() {
        engine::ParticleDrawList list;
        engine::Engine::particles().collect(list);
        return list;
    }
};

} // namespace testing_support
