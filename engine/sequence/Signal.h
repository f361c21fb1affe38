// A completion that may fire any number of times (a looping animation completes at the end of
// every loop). A sequence that waits on it resumes after the next firing; one that is never
// fired never ends the wait. Copies share one state, so a waiter is safe even when whoever
// fires it is gone.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

struct SignalWait;

class Signal {
public:
    struct State {
        std::uint64_t count = 0;
    };

    Signal() : m_state(std::make_shared<State>()) {}

    void fire() { ++m_state->count; }
    std::uint64_t count() const { return m_state->count; }

private:
    friend SignalWait waitFor(const Signal& signal);
    std::shared_ptr<State> m_state;
};

} // namespace engine
