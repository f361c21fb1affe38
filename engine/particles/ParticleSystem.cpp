/*
 * Runs one particle emitter: its playback state, the birth of particles and the items it hands
 * over for drawing. Enabling the component registers it with the ParticleSystems service, whose
 * frame step calls simulate; that ages the live particles, then lets the emission clock create new
 * ones through emitBatch and emitOne. appendTo reads the same buffer without changing it. The
 * flags m_emitting and m_paused and the clock m_time steer playback, and module settings are
 * sanitized before a step or an emit uses them.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/base/Service.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleDrawList.h"
#include "engine/particles/ParticleFieldCheck.h"
#include "engine/particles/ParticleSystems.h"

#include <algorithm>

namespace engine {

void ParticleSystem::visitFields(FieldVisitor& fields) {
    Component::visitFields(fields);
    main.visitFields(fields);
    emission.visitFields(fields);
    shape.visitFields(fields);
    colorOverLifetime.visitFields(fields);
    sizeOverLifetime.visitFields(fields);
    rotationOverLifetime.visitFields(fields);
    renderer.visitFields(fields);
}

void ParticleSystem::visitLiveState(LiveStateVisitor& live) const {
    Component::visitLiveState(live);
    live("isPlaying", isPlaying());
    live("isEmitting", isEmitting());
    live("isPaused", isPaused());
    live("particleCount", particleCount());
}

void ParticleSystem::visitOperations(OperationVisitor& ops) {
    ops("play", [this] { play(); });
    ops("stop", [this] { stop(); });
    ops("stopAndClear", [this] { stopAndClear(); });
    ops("clear", [this] { clear(); });
    ops("pause", [this] { pause(); });
    ops("emit", [this](int count) { emit(count); });
}

template <class Each> void ParticleSystem::forEachSystem(bool withChildren, Each each) {
    each(*this);
    if (!withChildren) {
        return;
    }
    for (Transform* child : transform().children()) {
        for (ParticleSystem* system :
             child->gameObject().getComponentsInChildren<ParticleSystem>()) {
            each(*system);
        }
    }
}

void ParticleSystem::play(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& system) {
        system.sanitize();
        system.m_paused = false;
        // The clock is set only when emission was off, so a paused or playing system keeps its
        // place. A start delay of 2 puts m_time at -2, and births begin once it has climbed past
        // 0.
        if (!system.m_emitting) {
            system.m_emitting = true;
            system.m_time = -system.main.startDelay;
        }
    });
}

void ParticleSystem::stop(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& system) {
        system.m_emitting = false;
        system.m_paused = false;
    });
}

void ParticleSystem::stopAndClear(bool withChildren) {
    stop(withChildren);
    clear(withChildren);
}

void ParticleSystem::clear(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& system) { system.m_particles.clear(); });
}

void ParticleSystem::pause(bool withChildren) {
    forEachSystem(withChildren, [](ParticleSystem& system) { system.m_paused = true; });
}

void ParticleSystem::emit(int count) {
    sanitize();
    emitBatch(count, 0.0f);
}

bool ParticleSystem::isPlaying() const {
    return !m_paused && (m_emitting || !m_particles.empty());
}

void ParticleSystem::simulate(float seconds) {
    // A time scale of 0 freezes particles along with the rest of the game.
    if (m_paused || !(seconds > 0)) {
        return;
    }
    sanitize();
    // Existing particles move first. Those born below already get their age within the frame, so
    // advancing them too would count that time twice.
    m_particles.advance(seconds, gravityInSimulationSpace());
    if (m_emitting) {
        advanceEmission(seconds);
    }
}

void ParticleSystem::appendTo(ParticleDrawList& list) const {
    ParticleDrawList::Batch batch;
    batch.sprite = renderer.sprite.get();
    batch.sortingLayer = renderer.sortingLayer;
    batch.orderInLayer = renderer.orderInLayer;
    batch.layer = gameObject().layer();
    batch.depth = transform().position().z;
    list.beginBatch(batch);
    const bool local = main.simulationSpace == SimulationSpace::Local;
    const Mat4& toWorld = transform().localToWorldMatrix();
    const auto positions = m_particles.positions();
    const auto ages = m_particles.ages();
    const auto lifetimes = m_particles.lifetimes();
    const auto sizes = m_particles.sizes();
    const auto rotations = m_particles.rotations();
    const auto colors = m_particles.colors();
    for (std::size_t i = 0; i < m_particles.size(); ++i) {
        // The fraction of life used up, such as 0.25 at age 0.5 of 2 seconds. A lifetime of 0
        // cannot reach this division, as emitOne drops such a particle.
        const float life = ages[i] / lifetimes[i];
        const Vec3 position = local ? Vec3(toWorld * Vec4(positions[i], 1)) : positions[i];
        list.add({position, sizes[i] * sizeOverLifetime.at(life),
                  rotations[i] + rotationOverLifetime.turnedAfter(ages[i]),
                  colors[i] * colorOverLifetime.at(life)});
    }
}

void ParticleSystem::awake() {
    sanitize();
}

void ParticleSystem::onEnable() {
    service<ParticleSystems>().add(*this);
    if (main.playOnAwake) {
        play(false);
    }
}

void ParticleSystem::onDisable() {
    // Emission must be off here, or play in the next onEnable would carry on from the old time
    // instead of starting a new cycle.
    stopAndClear(false);
    service<ParticleSystems>().remove(*this);
}

void ParticleSystem::sanitize() {
    ParticleFieldCheck check(gameObject().name());
    main.sanitize(check);
    emission.sanitize(check);
    shape.sanitize(check);
    colorOverLifetime.sanitize(check);
    sizeOverLifetime.sanitize(check);
    renderer.sanitize(check);
}

// Emits for the stretch of time one frame covers, split where a cycle ends. With a looping
// duration of 5, m_time at 4.9 and a step of 0.3, the first pass covers 4.9 to 5, the second 0 to
// 0.2, and m_time ends at 0.2. A birth due at 4.95 gets the age 5.2 - 4.95 = 0.25. Each further
// pass takes one duration off `to`, so the loop needs main.duration above zero to end.
void ParticleSystem::advanceEmission(float seconds) {
    double to = m_time + seconds;
    if (to <= 0) {
        m_time = to;
        return;
    }
    double from = std::max(m_time, 0.0);
    for (;;) {
        const double end = std::min(to, double(main.duration));
        // A particle due earlier in the frame has already lived the rest of it.
        emission.forEachEmission(from, end,
                                 [&](double at, int count) { emitBatch(count, float(to - at)); });
        if (to < main.duration) {
            m_time = to;
            return;
        }
        if (!main.looping) {
            m_time = main.duration;
            m_emitting = false;
            return;
        }
        from = 0;
        to -= main.duration;
    }
}

void ParticleSystem::emitBatch(int count, float age) {
    // Room turns negative when the cap has been lowered below the live count: 10 allowed with 12
    // alive gives -2, and nothing is born.
    const auto room = static_cast<int>(main.maxParticles - m_particles.size());
    const int born = std::min(count, room);
    if (born <= 0) {
        return;
    }
    if (m_particles.capacity() < std::size_t(main.maxParticles)) {
        m_particles.reserve(std::size_t(main.maxParticles));
    }
    const Vec3 gravity = gravityInSimulationSpace();
    for (int i = 0; i < born; ++i) {
        emitOne(age, gravity);
    }
}

void ParticleSystem::emitOne(float age, Vec3 gravity) {
    // One draw per statement, in a fixed order, so that a seed replays an effect exactly.
    Random& random = service<Random>();
    const ShapeModule::Birth birth = shape.sample(random);
    const float lifetime = main.startLifetime.sample(random);
    const float speed = main.startSpeed.sample(random);
    const float size = main.startSize.sample(random);
    const float rotation = main.startRotation.sample(random);
    const Color color = main.startColor.sample(random);
    // Checked only after the draws above, so that a particle dropped for having already died takes
    // as many random numbers as one that is kept.
    if (age >= lifetime) {
        return;
    }
    Vec3 position = birth.position;
    Vec3 velocity = birth.direction * speed;
    if (main.simulationSpace == SimulationSpace::World) {
        position = transform().transformPoint(position);
        velocity = transform().rotation() * velocity;
    }
    // Velocity takes the pull before the position uses it: from rest at age 0.1 under a pull of
    // -9.81, velocity becomes -0.981 and the particle has dropped 0.0981.
    velocity += gravity * age;
    position += velocity * age;
    m_particles.add({position, velocity, age, lifetime, size, rotation, color});
}

Vec3 ParticleSystem::gravityInSimulationSpace() const {
    // A local emitter turned 90 degrees counter-clockwise gets (-9.81, 0) at a modifier of 1,
    // which its matrix turns back to straight down when drawn.
    const Vec3 pull(0, -kGravity * main.gravityModifier, 0);
    if (main.simulationSpace == SimulationSpace::World) {
        return pull;
    }
    // Turned into the emitter's frame, so that a tilted emitter's particles still fall down.
    return glm::inverse(transform().rotation()) * pull;
}

} // namespace engine
