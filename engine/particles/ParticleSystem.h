// A particle effect on a scene object: shines, sparks, bursts and glitter. Its settings come
// in modules as in mainstream engines (main, emission, shape, colour, size and rotation over
// lifetime, renderer); the engine advances every enabled system once a frame with scaled time.
#pragma once

#include "engine/core/Component.h"
#include "engine/particles/ColorOverLifetimeModule.h"
#include "engine/particles/EmissionModule.h"
#include "engine/particles/MainModule.h"
#include "engine/particles/ParticleBuffer.h"
#include "engine/particles/RendererModule.h"
#include "engine/particles/RotationOverLifetimeModule.h"
#include "engine/particles/ShapeModule.h"
#include "engine/particles/SizeOverLifetimeModule.h"

namespace engine {

class ParticleDrawList;

class ParticleSystem : public Component {
public:
    // Earth's pull, in world units per second squared, that the gravity modifier scales.
    static constexpr float kGravity = 9.81f;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    RotationOverLifetimeModule rotationOverLifetime;
    RendererModule renderer;

    void visitFields(FieldVisitor& fields) override;
    // isPlaying, isEmitting, isPaused and particleCount, as below.
    void visitLiveState(LiveStateVisitor& live) const override;
    void visitOperations(OperationVisitor& ops) override;

    // With children, the particle systems of active descendants do the same, as an effect
    // made of several systems is started and stopped as one.
    // Starts emitting from the beginning of the cycle (after the start delay); a paused
    // system resumes where it was instead, and a playing one carries on.
    void play(bool withChildren = true);
    // Emission ends; the live particles finish their lives.
    void stop(bool withChildren = true);
    void stopAndClear(bool withChildren = true);
    // Removes the live particles; emission carries on if it was on.
    void clear(bool withChildren = true);
    // Freezes emission and particles until play.
    void pause(bool withChildren = true);
    // Particles born at once, whether or not the system is playing; the cap still holds.
    void emit(int count);

    // Emitting, or particles still alive, and not paused.
    bool isPlaying() const;
    bool isEmitting() const { return m_emitting && !m_paused; }
    bool isPaused() const { return m_paused; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    // Seconds into the current cycle; negative during the start delay.
    double time() const { return m_time; }
    const ParticleBuffer& particles() const { return m_particles; }

    // The engine's frame step.
    void simulate(float seconds);
    // One batch with an item per live particle, oldest first.
    void appendTo(ParticleDrawList& list) const;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    template <class Each> void forEachSystem(bool withChildren, Each each);
    void sanitize();
    void advanceEmission(float seconds);
    void emitBatch(int count, float age);
    void emitOne(float age, Vec3 gravity);
    Vec3 gravityInSimulationSpace() const;

    ParticleBuffer m_particles;
    double m_time = 0;
    bool m_emitting = false;
    bool m_paused = false;
};

} // namespace engine
