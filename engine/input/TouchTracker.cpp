#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace engine {
namespace {

bool isOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
}

} // namespace

void TouchTracker::beginFrame() {
    startFrame();
    // Held-back events are older than anything queued since, so they go first.
    std::swap(m_applying, m_heldBack);
    m_applying.insert(m_applying.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    for (const TouchEvent& event : m_applying) {
        apply(event);
    }
    m_applying.clear();
}

void TouchTracker::startFrame() {
    for (std::size_t i = m_touches.size(); i-- > 0;) {
        if (isOver(m_touches[i].phase)) {
            m_touches.erase(m_touches.begin() + std::ptrdiff_t(i));
            m_keys.erase(m_keys.begin() + std::ptrdiff_t(i));
            m_frameStart.erase(m_frameStart.begin() + std::ptrdiff_t(i));
        }
    }
    for (std::size_t i = 0; i < m_touches.size(); ++i) {
        m_touches[i].phase = TouchPhase::Stationary;
        m_touches[i].deltaPosition = {0, 0};
        m_frameStart[i] = m_touches[i].position;
    }
    m_waiting.clear();
}

void TouchTracker::apply(const TouchEvent& event) {
    if (event.action == TouchEvent::Action::CancelAll) {
        cancelAll();
        return;
    }
    const Key key{event.device, event.finger};
    if (isWaiting(key)) {
        holdBack(event);
        return;
    }
    const int found = find(key);
    if (event.action == TouchEvent::Action::Down) {
        // A second down for a finger already down is the platform repeating itself.
        if (found < 0) {
            m_touches.push_back({lowestFreeId(), event.position, {0, 0}, TouchPhase::Began});
            m_keys.push_back(key);
            m_frameStart.push_back(event.position);
        }
        return;
    }
    if (found < 0) {
        return; // a finger that went down before we listened, or was filtered out
    }
    const auto index = static_cast<std::size_t>(found);
    if (event.action == TouchEvent::Action::Move) {
        Touch& touch = m_touches[index];
        touch.position = event.position;
        touch.deltaPosition = event.position - m_frameStart[index];
        if (touch.phase != TouchPhase::Began) {
            touch.phase = TouchPhase::Moved;
        }
        return;
    }
    finish(index, event);
}

void TouchTracker::finish(std::size_t index, const TouchEvent& event) {
    Touch& touch = m_touches[index];
    if (touch.phase == TouchPhase::Began) {
        holdBack(event);
        return;
    }
    touch.position = event.position;
    touch.deltaPosition = event.position - m_frameStart[index];
    touch.phase =
        event.action == TouchEvent::Action::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
    // The finger's id stays taken until the next frame; a new down of it must wait for that.
    m_waiting.push_back(m_keys[index]);
}

void TouchTracker::cancelAll() {
    for (std::size_t i = 0; i < m_touches.size(); ++i) {
        const TouchEvent cancel{m_keys[i].device, m_keys[i].finger, TouchEvent::Action::Cancel,
                                m_touches[i].position};
        // A finger whose events wait is cancelled after them, so a new touch it began since
        // is cancelled too.
        if (isWaiting(m_keys[i])) {
            holdBack(cancel);
        } else if (!isOver(m_touches[i].phase)) {
            finish(i, cancel);
        }
    }
}

void TouchTracker::holdBack(const TouchEvent& event) {
    m_heldBack.push_back(event);
    const Key key{event.device, event.finger};
    if (!isWaiting(key)) {
        m_waiting.push_back(key);
    }
}

bool TouchTracker::isWaiting(Key key) const {
    return std::find(m_waiting.begin(), m_waiting.end(), key) != m_waiting.end();
}

int TouchTracker::find(Key key) const {
    const auto it = std::find(m_keys.begin(), m_keys.end(), key);
    return it == m_keys.end() ? -1 : static_cast<int>(it - m_keys.begin());
}

int TouchTracker::lowestFreeId() const {
    int id = 0;
    while (std::any_of(m_touches.begin(), m_touches.end(),
                       [id](const Touch& t) { return t.fingerId == id; })) {
        ++id;
    }
    return id;
}

} // namespace engine
