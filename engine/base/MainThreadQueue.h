// Work that other threads hand to the frame thread: results of downloads, remote configuration,
// ads and video decoding. Game code runs only on the frame thread, so a worker never calls it
// directly; it posts here, and the frame runs what was posted at one step of its own.
//
// Thread safety: `post` may be called from any thread at any time, also while the frame drains;
// `drain` is called by the frame thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    void post(Task task);

    // Runs, in the order they were posted, the tasks posted before the call. A task posted while
    // they run (by one of them or by a worker) waits for the next drain, so a task that posts
    // again cannot hold up the frame. Returns how many ran.
    std::size_t drain();

private:
    std::mutex m_mutex;
    std::vector<Task> m_posted;  // guarded by m_mutex
    std::vector<Task> m_running; // the frame thread's own: kept so a drain allocates nothing
};

} // namespace engine
