/*
 * Callers file tasks by due time in a map under one mutex and wake the worker, which sleeps until
 * the earliest is due and runs it.
 */
#include "engine/houseads/SdkThread.h"

namespace engine::houseads {

SdkThread::SdkThread() : m_thread([this] { run(); }) {}

SdkThread::~SdkThread() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void SdkThread::after(Clock::duration delay, Task task) {
    {
        const std::lock_guard lock(m_mutex);
        m_due.emplace(Clock::now() + delay, std::move(task));
    }
    m_wake.notify_all();
}

void SdkThread::run() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_due.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const auto next = m_due.begin();
        if (next->first > Clock::now()) {
            m_wake.wait_until(lock, next->first);
            continue;
        }
        Task task = std::move(next->second);
        m_due.erase(next);
        // The mutex is free while the task runs, so a task can post further tasks without
        // deadlocking.
        lock.unlock();
        task();
        lock.lock();
    }
}

} // namespace engine::houseads
