/*
 * Settles a request once, under the mutex, and wakes those waiting in waitFor. Whichever of finish
 * and abandon comes first wins; the later call changes nothing and runs no completion.
 */
#include "engine/platform/WebRequest.h"

namespace engine::platform {

bool WebRequest::waitFor(std::chrono::duration<double> time) const {
    std::unique_lock lock(m_mutex);
    return m_finished.wait_for(lock, time, [this] { return done(); });
}

void WebRequest::finish(WebResult result) {
    if (settle(std::move(result)) && m_settings.onFinished) {
        m_settings.onFinished(m_result);
    }
}

void WebRequest::abandon(std::string why) {
    settle({.error = std::move(why)});
}

bool WebRequest::settle(WebResult result) {
    {
        const std::lock_guard lock(m_mutex);
        if (done()) {
            return false;
        }
        m_result = std::move(result);
        // Stored after m_result, so a thread that sees done() true also sees the whole result.
        m_done.store(true, std::memory_order_release);
    }
    m_finished.notify_all();
    return true;
}

} // namespace engine::platform
