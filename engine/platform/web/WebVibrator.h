// The browser's vibrator: navigator.vibrate, where the browser has it (phones' browsers;
// desktop browsers and Safari have none, and requests are only kept). The browser plays a
// pattern on its own; a repeating one is played again by a timer of the page's until a cancel.
#pragma once

#include "engine/platform/Vibrator.h"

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
};

} // namespace engine::platform
