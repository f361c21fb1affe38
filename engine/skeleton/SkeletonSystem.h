// Advances every enabled skeleton component once a frame, in the order they were enabled.
// One of the engine's services (Engine::skeletons()); the frame calls it after the timed
// sequences and tweens, so a pose shows what they changed this frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class SkeletonComponent;

class SkeletonSystem {
public:
    void add(SkeletonComponent& skeleton);
    void remove(SkeletonComponent& skeleton);
    std::size_t size() const;

    // `seconds` is the frame's scaled time; each skeleton stretches it by its own time scale.
    // A skeleton enabled while this runs first advances next frame; one disabled is skipped.
    void advance(float seconds);

private:
    std::vector<SkeletonComponent*> m_skeletons;
    bool m_advancing = false;
    bool m_holes = false;
};

} // namespace engine
