// The live particles of one system, one array per attribute so the per-frame pass runs down
// contiguous floats. Particles stay in the order they were born: removal keeps the order of
// the rest, so the draw order never flickers.
#pragma once

#include "engine/math/Math.h"

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class ParticleBuffer {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0; // seconds since birth
        float lifetime = 1;
        float size = 1;
        float rotation = 0; // degrees
        Color color;
    };

    // Only adding past the reserved capacity allocates.
    void reserve(std::size_t count);
    void add(const Particle& particle);
    void clear();

    // Ages every particle by `seconds`, drops those whose life is over, and moves the rest:
    // velocity first, then position with the new velocity (steady under large steps).
    void advance(float seconds, Vec3 acceleration);

    std::size_t size() const { return m_age.size(); }
    bool empty() const { return m_age.empty(); }
    std::size_t capacity() const { return m_age.capacity(); }

    std::span<const Vec3> positions() const { return m_position; }
    std::span<const Vec3> velocities() const { return m_velocity; }
    std::span<const float> ages() const { return m_age; }
    std::span<const float> lifetimes() const { return m_lifetime; }
    std::span<const float> sizes() const { return m_size; }
    std::span<const float> rotations() const { return m_rotation; }
    std::span<const Color> colors() const { return m_color; }

private:
    void removeExpired();
    void resize(std::size_t count);

    std::vector<Vec3> m_position;
    std::vector<Vec3> m_velocity;
    std::vector<float> m_age;
    std::vector<float> m_lifetime;
    std::vector<float> m_size;     // at birth; size over lifetime scales it when drawn
    std::vector<float> m_rotation; // at birth
    std::vector<Color> m_color;    // at birth
};

} // namespace engine
