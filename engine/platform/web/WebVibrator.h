// The browser's vibrator: navigator.vibrate, where the browser has it (phones' browsers;
// desktop browsers and Safari have none, and requests are only kept). The browser plays a
// pattern on its own; a repeating one is played again by a timer of the page's until a cancel.
#pragma once

#include "engine/platform/Vibrator.h"

#include <atomic>

namespace engine::platform {

class WebVibrator final : public Vibrator {
public:
    WebVibrator();
    ~WebVibrator() override;
    WebVibrator(const WebVibrator&) = delete;
    WebVibrator& operator=(const WebVibrator&) = delete;

    bool hasVibrator() const override { return m_hasVibrator; }

protected:
    bool play(const Pattern& pattern, int repeat) override;
    void stop() override;

private:
    bool m_hasVibrator;
    // A page that never buzzed has nothing to stop at the end, and the browser refuses even a
    // cancel from a page the player has not touched yet.
    std::atomic<bool> m_played = false;
};

} // namespace engine::platform
