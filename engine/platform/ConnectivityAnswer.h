// The connectivity probe's answer to a question asked without waiting: a timed sequence asks,
// then awaits `ready()` frame by frame, so no frame waits on the network.
//
// Thread safety: the worker that learns the answer settles it; any thread may read it.
#pragma once

#include <atomic>

namespace engine::platform {

class ConnectivityAnswer {
public:
    bool ready() const { return m_state.load(std::memory_order_acquire) != State::Waiting; }
    // False until ready.
    bool available() const { return m_state.load(std::memory_order_acquire) == State::Available; }
    // The first answer stands.
    void settle(bool available) {
        State waiting = State::Waiting;
        m_state.compare_exchange_strong(waiting, available ? State::Available : State::Unavailable,
                                        std::memory_order_acq_rel);
    }

private:
    enum class State { Waiting, Available, Unavailable };
    std::atomic<State> m_state = State::Waiting;
};

} // namespace engine::platform
