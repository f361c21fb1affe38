/*
 * Keeps a list of raw pointers to skeletons and advances them by index. Components may add or
 * remove themselves from inside their own advance, so removal then only nulls the entry. The list
 * is compacted once the walk ends.
 */
#include "engine/skeleton/SkeletonSystem.h"

#include "engine/skeleton/SkeletonComponent.h"

#include <algorithm>

namespace engine {

void SkeletonSystem::add(SkeletonComponent& skeleton) {
    m_skeletons.push_back(&skeleton);
}

void SkeletonSystem::remove(SkeletonComponent& skeleton) {
    const auto found = std::find(m_skeletons.begin(), m_skeletons.end(), &skeleton);
    if (found == m_skeletons.end()) {
        return;
    }
    // While advancing, a hole keeps the walk's indices valid; it closes afterwards.
    if (m_advancing) {
        *found = nullptr;
        m_holes = true;
    } else {
        m_skeletons.erase(found);
    }
}

std::size_t SkeletonSystem::size() const {
    // Holes are not counted: three entries with one removed mid-advance give 2.
    return std::size_t(std::count_if(m_skeletons.begin(), m_skeletons.end(),
                                     [](const SkeletonComponent* s) { return s != nullptr; }));
}

void SkeletonSystem::advance(float seconds) {
    m_advancing = true;
    // Taken before the walk, so skeletons appended during it wait; indexing also survives the
    // reallocation an append can cause.
    const std::size_t count = m_skeletons.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (SkeletonComponent* skeleton = m_skeletons[i]) {
            skeleton->advance(seconds * skeleton->timeScale);
        }
    }
    m_advancing = false;
    if (m_holes) {
        std::erase(m_skeletons, nullptr);
        m_holes = false;
    }
}

} // namespace engine
