/*
 * Keeps particles in parallel arrays where one index means one particle, so adding, moving and
 * resizing must treat all seven arrays alike. A step ages everything, then moves everything, and
 * compacts only if some particle ran out of life.
 */
#include "engine/particles/ParticleBuffer.h"

namespace engine {

void ParticleBuffer::reserve(std::size_t count) {
    m_position.reserve(count);
    m_velocity.reserve(count);
    m_age.reserve(count);
    m_lifetime.reserve(count);
    m_size.reserve(count);
    m_rotation.reserve(count);
    m_color.reserve(count);
}

void ParticleBuffer::add(const Particle& particle) {
    m_position.push_back(particle.position);
    m_velocity.push_back(particle.velocity);
    m_age.push_back(particle.age);
    m_lifetime.push_back(particle.lifetime);
    m_size.push_back(particle.size);
    m_rotation.push_back(particle.rotation);
    m_color.push_back(particle.color);
}

void ParticleBuffer::clear() {
    resize(0);
}

void ParticleBuffer::advance(float seconds, Vec3 acceleration) {
    const std::size_t count = size();
    const Vec3 pull = acceleration * seconds;
    bool anyExpired = false;
    for (std::size_t i = 0; i < count; ++i) {
        m_age[i] += seconds;
        // Reaching the lifetime exactly counts as over: age 0.75 plus a step of 0.25 expires a
        // lifetime of 1.
        anyExpired |= m_age[i] >= m_lifetime[i];
    }
    for (std::size_t i = 0; i < count; ++i) {
        m_velocity[i] += pull;
        // From rest, an acceleration of -10 over 0.5 seconds gives velocity -5 and so a move of
        // -2.5.
        m_position[i] += m_velocity[i] * seconds;
    }
    if (anyExpired) {
        removeExpired();
    }
}

// Compacts in place: kept is the next free slot and never passes i, so no unread particle is
// overwritten. If the second of four expired, index 2 moves to 1 and 3 to 2, and the resize cuts
// the length to three.
void ParticleBuffer::removeExpired() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        if (m_age[i] >= m_lifetime[i]) {
            continue;
        }
        if (kept != i) {
            m_position[kept] = m_position[i];
            m_velocity[kept] = m_velocity[i];
            m_age[kept] = m_age[i];
            m_lifetime[kept] = m_lifetime[i];
            m_size[kept] = m_size[i];
            m_rotation[kept] = m_rotation[i];
            m_color[kept] = m_color[i];
        }
        ++kept;
    }
    resize(kept);
}

void ParticleBuffer::resize(std::size_t count) {
    // Only ever shrinks, which keeps the capacity.
    m_position.resize(count);
    m_velocity.resize(count);
    m_age.resize(count);
    m_lifetime.resize(count);
    m_size.resize(count);
    m_rotation.resize(count);
    m_color.resize(count);
}

} // namespace engine
