// The event pump of a run without a platform (tests, tools): it hands out only the events a
// script pushed into it, in order.
#pragma once

#include "engine/platform/EventPump.h"

#include <deque>

namespace engine::platform {

class NullEventPump final : public EventPump {
public:
    void push(const InputEvent& event) { m_queued.push_back(event); }

    bool poll(InputEvent& event) override {
        if (m_queued.empty()) {
            return false;
        }
        event = m_queued.front();
        m_queued.pop_front();
        return true;
    }

private:
    std::deque<InputEvent> m_queued;
};

} // namespace engine::platform
