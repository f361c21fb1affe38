// The main settings of a particle system: how long one cycle lasts and whether it repeats,
// what every particle starts with, how gravity pulls it, where it lives (moving with the
// emitter or left where it was born) and how many may be alive at once.
#pragma once

#include "engine/core/FieldRef.h"
#include "engine/particles/MinMax.h"

namespace engine {

class ParticleFieldCheck;

// Local: particles move with the emitter's transform. World: they stay where they were born.
enum class SimulationSpace { Local, World };

template <> struct EnumInfo<SimulationSpace> {
    static constexpr EnumMember members[] = {{"Local", 0}, {"World", 1}};
};

struct MainModule {
    // The cap keeps a mistyped scene value from reserving memory the device does not have.
    static constexpr int kParticleLimit = 100000;

    float duration = 5;   // seconds of one emission cycle
    bool looping = true;  // begin the next cycle at once, bursts included
    float startDelay = 0; // seconds before the first cycle only
    MinMax<float> startLifetime = MinMax<float>::of(5);
    MinMax<float> startSpeed = MinMax<float>::of(5);
    MinMax<float> startSize = MinMax<float>::of(1);
    MinMax<float> startRotation = MinMax<float>::of(0); // degrees
    MinMax<Color> startColor = MinMax<Color>::of(Color::white());
    float gravityModifier = 0; // 1 is a fall of 9.81 units per second squared
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool playOnAwake = true;
    int maxParticles = 1000;

    void visitFields(FieldVisitor& fields);
    void sanitize(ParticleFieldCheck& check);
};

} // namespace engine
