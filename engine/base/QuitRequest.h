// The app's own way to end its run, as a player's quit would: code that finds it cannot go on
// asks here, and the host ends the run after the frame, tearing the engine down in order (the
// stored preferences closed, every scene object destroyed).
//
// Thread safety: both calls may be made from any thread.
#pragma once

#include <atomic>

namespace engine {

class QuitRequest {
public:
    void request() { m_requested.store(true); }
    bool requested() const { return m_requested.load(); }

private:
    std::atomic<bool> m_requested{false};
};

} // namespace engine
