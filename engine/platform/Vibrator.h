// The device's vibration motor, in the terms of Android's vibrator: one buzz of a length, or a
// pattern of alternating waits and buzzes (milliseconds, starting with a wait) that plays once
// (repeat -1) or loops from the entry at index `repeat` until cancelled. Every request is kept,
// played or not, so that a test or the automation driver can read what the app asked for.
//
// Thread safety: every call may be made from any thread.
#pragma once

#include <chrono>
#include <mutex>
#include <vector>

namespace engine::platform {

class Vibrator {
public:
    using Pattern = std::vector<std::chrono::milliseconds>;
    // The length of a buzz that names none, as the platform's default one.
    static constexpr std::chrono::milliseconds kDefaultLength{400};

    virtual ~Vibrator() = default;
    virtual bool hasVibrator() const = 0;

    // A single buzz is the pattern {0, length}, played once.
    void vibrate(std::chrono::milliseconds length);
    // A negative entry, or a repeat index outside the pattern (other than -1), is refused and
    // logged: Android would throw.
    void vibrate(const Pattern& pattern, int repeat);
    void cancel();

    struct Request {
        // Empty for a cancel.
        Pattern pattern;
        int repeat = -1;
        bool cancel = false;
        // Played on a motor; false when only recorded.
        bool played = false;
    };
    // What was asked for since the last call, oldest first.
    std::vector<Request> takeRequests();

protected:
    // The platform's part: false when there is no motor to play it on.
    virtual bool play(const Pattern& pattern, int repeat) = 0;
    virtual void stop() = 0;

private:
    void keep(Request request);

    std::mutex m_mutex;
    std::vector<Request> m_requests;
};

} // namespace engine::platform
