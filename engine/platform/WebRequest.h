// One web request: asked for by the caller, carried out by a worker, read by whoever holds it.
// The frame thread polls `done()` (a timed sequence awaits it with waitUntil); a worker may wait
// for it; the worker that finishes it also calls the request's own completion, on its thread.
//
// Thread safety: every call may be made from any thread. `result()` may be read only once
// `done()` answered true (or `waitFor` did); it never changes after that.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine::platform {

// 8-bit RGBA, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct WebResult {
    // A status of 200 to 299 and the whole body (for a picture: decoded).
    bool ok = false;
    // The HTTP status of the last answer; 0 when none came.
    long status = 0;
    // What came, whatever the status (empty for a picture that decoded).
    std::string body;
    Picture picture;
    // Why it is not ok: the transfer's fault, the status, or the picture's.
    std::string error;
};

struct WebRequestSettings {
    enum class Kind { Text, Picture };
    std::string url;
    Kind kind = Kind::Text;
    // A POST of this body when not empty, else a GET.
    std::string postBody;
    std::string contentType = "application/json";
    // Shorter than the configured limits when not 0 (the probe's bound).
    double timeoutSeconds = 0.0;
    // Called on the worker that finished the request, after `done()` turned true. It must not
    // touch game state: what the frame thread must hear goes through the main-thread queue.
    std::function<void(const WebResult&)> onFinished;
};

class WebRequest {
public:
    explicit WebRequest(WebRequestSettings settings) : m_settings(std::move(settings)) {}

    const WebRequestSettings& settings() const { return m_settings; }
    bool done() const { return m_done.load(std::memory_order_acquire); }
    const WebResult& result() const { return m_result; }
    // Blocks until the request is done or the time is up; true when done.
    bool waitFor(std::chrono::duration<double> time) const;

    // The backend's: sets the result once, wakes the waiters, then runs the completion.
    void finish(WebResult result);
    // The backend's at shut-down: ends the request with `why` without running the completion,
    // whose callers may be gone by then.
    void abandon(std::string why);

private:
    // Sets the result and wakes the waiters; false when the request was done already.
    bool settle(WebResult result);

    WebRequestSettings m_settings;
    WebResult m_result;
    std::atomic<bool> m_done = false;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_finished;
};

} // namespace engine::platform
