// The thread an SDK raises its events on: tasks run in the order they fall due (in the order
// posted among those due together), each after its delay. Ending the thread drops what still
// waits, as an SDK torn down with the app raises nothing more.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace engine::houseads {

class SdkThread {
public:
    using Task = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    SdkThread();
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    void post(Task task) { after(Clock::duration::zero(), std::move(task)); }
    void after(Clock::duration delay, Task task);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::multimap<Clock::time_point, Task> m_due; // guarded by m_mutex
    bool m_stopping = false;                      // guarded by m_mutex
    std::thread m_thread;
};

} // namespace engine::houseads
