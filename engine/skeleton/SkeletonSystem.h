// Advances every enabled skeleton component once a frame, in the order they were enabled.
// One of the engine's services (Engine::skeletons()); the frame calls it after the timed
// sequences and tweens, so a pose shows what they changed this frame.
#pragma once

#include "engine/skeleton/SkeletonRenderer.h"

#include <cstddef>
#include <vector>

namespace engine {

class Renderer;
class SkeletonComponent;

class SkeletonSystem {
public:
    explicit SkeletonSystem(Renderer& renderer) : m_drawing(renderer, *this) {}
    SkeletonSystem(const SkeletonSystem&) = delete;
    SkeletonSystem& operator=(const SkeletonSystem&) = delete;

    void add(SkeletonComponent& skeleton);
    void remove(SkeletonComponent& skeleton);
    std::size_t size() const;

    // `seconds` is the frame's scaled time; each skeleton stretches it by its own time scale.
    // A skeleton enabled while this runs first advances next frame; one disabled is skipped.
    void advance(float seconds);
    // The enabled skeletons in the order they were enabled; none is null outside advance.
    const std::vector<SkeletonComponent*>& skeletons() const { return m_skeletons; }

private:
    std::vector<SkeletonComponent*> m_skeletons;
    bool m_advancing = false;
    bool m_holes = false;
    SkeletonRenderer m_drawing;
};

} // namespace engine
