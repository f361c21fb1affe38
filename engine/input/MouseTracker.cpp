/*
 * Each frame start applies the events held back before, then the newer ones, so a press, release
 * and press queued together take three frames to show.
 */
#include "engine/input/MouseTracker.h"

namespace engine {

void MouseTracker::beginFrame() {
    m_down.fill(false);
    m_up.fill(false);
    std::swap(m_applying, m_heldBack);
    m_applying.insert(m_applying.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    bool waiting = false;
    for (const MouseEvent& event : m_applying) {
        // Once one event waits, the short circuit stops later ones from being applied ahead of it.
        waiting = waiting || !apply(event);
        if (waiting) {
            m_heldBack.push_back(event);
        }
    }
    m_applying.clear();
}

bool MouseTracker::apply(const MouseEvent& event) {
    if (event.action != MouseEvent::Action::Move && valid(event.button)) {
        const auto b = std::size_t(event.button);
        const bool press = event.action == MouseEvent::Action::Press;
        // A second change of the same button in one frame would hide the first.
        if ((press && m_up[b]) || (!press && m_down[b])) {
            return false;
        }
        // Pressing a held button again only moves the pointer.
        if (m_held[b] != press) {
            m_held[b] = press;
            (press ? m_down : m_up)[b] = true;
        }
    }
    m_position = event.position;
    return true;
}

} // namespace engine
