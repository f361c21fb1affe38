/*
 * Keeps two lists and swaps them under the lock, so tasks run with the lock released and can post
 * again without deadlock.
 */
#include "engine/base/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::post(Task task) {
    const std::lock_guard lock(m_mutex);
    m_posted.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain() {
    {
        const std::lock_guard lock(m_mutex);
        if (m_posted.empty()) {
            return 0;
        }
        m_running.swap(m_posted);
    }
    for (Task& task : m_running) {
        task();
    }
    const std::size_t ran = m_running.size();
    // Leaves the list empty for the next swap.
    m_running.clear();
    return ran;
}

} // namespace engine
